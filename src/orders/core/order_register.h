#pragma once
#include <QString>

// The register of the participant's sub-orders beside the program:
// "Orders_" + ProductGroup + "_" + INN + ".ini", one section per sub-order named
// orderId + "_" + GTIN. The group and the INN pass CleanFileName first, so the
// name stays in the program's folder.
QString OrdersRegisterFile(const QString &inn);
