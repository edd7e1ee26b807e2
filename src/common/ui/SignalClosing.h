#pragma once

// The window programs' answer to SIGINT, SIGTERM and SIGHUP: they end as
// "Выход" does, without questions. Open dialogs and menus are dismissed, every
// event loop ends with 128 + the signal, and main closes its window after
// execUntilSignal() returns. A window thread still busy after a few seconds (a
// long operation) is not waited for: the attachments are rolled back and
// detached and the process ends.
void closeApplicationOnSignals();

// QApplication::exec(), unless a signal already ended the start-up.
int execUntilSignal();
