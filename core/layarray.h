// The per-layer value arrays of the transport settings sections: ten values a line.
#pragma once

#include <cstdio>
#include <string>

// The values, each in its shortest exact text and a blank, a line end after every tenth:
// what is read back is what was written (older "%e" and "%g" sections read as well).
std::string Layer_Array_Text(const double *values, int count);
// Reads count values, taking a new line before every tenth. 1 when read; 0 when a line or
// a value is missing or a value is not a finite number, with why naming the array (name)
// and the value.
int Read_Layer_Array(FILE *file, double *values, int count, const char *name, std::string &why);
