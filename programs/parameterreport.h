#pragma once

#include "programimage.h"

#include <QString>
#include <QStringList>

// The parameter report: the microphone, effect, echo, reverb and music settings of one
// program as tab-separated lines with Chinese captions, for a text editor or a spreadsheet.
// Lines carry no line end; the writer ends each with CR LF.
namespace parameterreport {

// The first line of the report.
QString header();
// The lines after the header, formatted from a whole copy of the program record.
QStringList lines(const _struct_zt_data& record);

} // namespace parameterreport
