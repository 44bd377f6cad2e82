#include "aggregation/aggregation_texts.h"

namespace aggregation {

const QString kAggregationCaption = QStringLiteral("Внимание");

} // namespace aggregation

namespace aggregation {

const QString kPackViewErrorCaption = QStringLiteral("Ошибка просмотра упаковки");
const QString kPackViewNothing =
    QStringLiteral("Не введено ни одного кода маркировки, смотреть нечего!\r\nСчитайте КИТУ (КИГУ) сканером или "
                   "загрузите из csv (pdf).");
const QString kPackViewNoPackages =
    QStringLiteral("В таблице отсутствуют КИТУ (КИГУ), смотреть нечего!\r\nСчитайте КИТУ (КИГУ) сканером или "
                   "загрузите из csv (pdf).");

QString PackViewContinue(const QString &code)
{
    return QStringLiteral("Не удалось просмотреть коды в упаковке ") + code
           + QStringLiteral("\r\nПродолжить проверку?");
}

} // namespace aggregation
