#pragma once

#include <QStringList>

namespace db {
class Connection;
}

// The upgrades that bring an acts database made from an older template up to
// date. Each probes for the columns and indexes later versions added and adds
// only what is missing; on an up-to-date file nothing but the probes runs.
// Each returns the statements it ran, in order. A failing statement throws
// db::Error; what was committed before it stays.

// The upgrade run whenever an acts database is opened.
QStringList Alter_Work(db::Connection &work);

// The acts workspace's upgrade: its indexes, then Alter_Work.
QStringList AddUpdates(db::Connection &work);
// Whether AddUpdates would change the file (it is from an older template); changes nothing.
bool AddUpdatesPending(db::Connection &work);
