#pragma once
#include <QIcon>

// The program's icon, drawn once.
QIcon AppIcon();
