// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef WRITTEN_H
#define WRITTEN_H

#include <QString>

// Texts for the eye in Portuguese, whatever the session's language: what a spreadsheet
// takes in and a graph's ticks show. What a voice reads is Spoken's.
namespace Written {

// A number written with a decimal point and no exponent, as QString::number's 'f' format
// writes it, with a decimal comma: "0,678584".
QString number(QString pointed);

} // namespace Written

#endif // WRITTEN_H
