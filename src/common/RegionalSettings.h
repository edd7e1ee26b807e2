#pragma once

class IniFile;
class RegionalFormat;

// The regional format of the run: the system locale's, with the settings file's
// DECIMAL_SEPARATOR (one character) and DATE_FORMAT (e.g. "dd.MM.yyyy") of
// section CONFIG in its place where they are given.
RegionalFormat regionalFormatFrom(const IniFile &ini);
// Makes it the current format.
void applyRegionalSettings(const IniFile &ini);
