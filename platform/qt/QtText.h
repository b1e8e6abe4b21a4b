// Sorbelin - conversion of texts at the widget boundary.
#pragma once

#include "platform/CString.h"

#include <QString>

inline QString ToQString(const CString& s)
{
    return QString::fromUtf8(s.GetString(), s.GetLength());
}

inline CString FromQString(const QString& s)
{
    return CString(s.toUtf8().toStdString());
}
