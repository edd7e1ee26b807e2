#pragma once

// Makes the interface Russian whatever the system's language: Qt's own texts of the
// standard dialogs, buttons and context menus come from its "qtbase" Russian catalogue,
// and the widgets' locale (calendar, spin boxes) is Russian. Call once, after the
// application object exists. False when the catalogue is not installed; the program's
// own texts are Russian anyway.
bool installRussianInterface();
