/*
 * Names the register from the shared ProductGroup at each call, so changing the group selects
 * another file.
 */
#include "orders/core/order_register.h"

#include "connection/core/suz_text.h"
#include "core/shared_state.h"
#include "platform/program_dir.h"

QString OrdersRegisterFile(const QString &inn)
{
    return ProgramFile(QStringLiteral("Orders_") + CleanFileName(ProductGroup) + QLatin1Char('_') + CleanFileName(inn)
                       + QStringLiteral(".ini"));
}
