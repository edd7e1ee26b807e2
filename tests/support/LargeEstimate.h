#pragma once

class MonthRows;

// An estimate of the size people work with, for the benchmarks: `lines` lines in sections of
// a hundred (a "Z" heading with the section key n / 100 + 1 first), every tenth a material
// line, the others work items sharing `resources` resources (the first of each a labour code).
// Prints its size; returns the AKT_SMETA key.
int FillLargeEstimate(MonthRows &rows, int lines, int resources);
