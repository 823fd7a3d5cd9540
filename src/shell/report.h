// The run report: one JSON object on standard output at exit (--report).
#pragma once

#include <cstdio>

void writeRunReport(FILE* out);
