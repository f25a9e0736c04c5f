#pragma once

// A number as LibreOffice Calc shows a cell in the General format, and so
// writes it to CSV: at most 15 significant digits without trailing zeros,
// whole numbers up to 2^53 in full, and the scientific form ("1E+020",
// "1.5E-10") for numbers past 10^15 or with too many places after the point.

#include <QString>

QString generalNumber(double value);
