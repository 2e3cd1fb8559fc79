#pragma once
// Text helpers of the framework used by the readers of downloaded data: the comma-separated
// tables of the resources and province texts.

#include <QByteArray>
#include <QList>

// Splits comma-separated text into rows of fields. Rows end at LF, CR LF or CR; a field in double
// quotes may hold commas, line breaks and doubled quotes (""), which stand for one quote. Fields
// are not trimmed. A blank last line gives no row.
void ParseCSV(const QByteArray &text, QList<QList<QByteArray>> &rows);

// The jurisdiction code (1 AB ... 13 YT) of a province text: its two-letter abbreviation or its
// English or French name, without regard to case or surrounding blanks; 0 when unknown.
int getProvince(const QByteArray &text);
