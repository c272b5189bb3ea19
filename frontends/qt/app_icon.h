#pragma once
// The program's icon, drawn rather than shipped: a rounded square with an O.
#include <QIcon>

namespace orlo::qt {

QIcon app_icon();

} // namespace orlo::qt
