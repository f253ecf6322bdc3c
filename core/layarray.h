// The per-layer value arrays of the transport settings sections: ten values a line.
#pragma once

#include <cstdio>
#include <string>

// The values in the format ("%e ", "%g "), a line end after every tenth.
std::string Layer_Array_Text(const double *values, int count, const char *format);
// Reads count values, taking a new line before every tenth. 1 when read; 0 when a line or
// a value is missing or a value is not a finite number, with why naming the array (name)
// and the value.
int Read_Layer_Array(FILE *file, double *values, int count, const char *name, std::string &why);
