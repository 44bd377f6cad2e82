/*
 * Builds setting descriptions as values that a card group can take over or adjust. A builder
 * starts from a default CardSettingKey and assigns what its setting needs, so a member not named
 * here keeps the struct's own default. The tab-read stop date is built on the read-only one, so a
 * change to the first reaches both.
 */
#include "catalogue/core/common_card_settings.h"

namespace nk {

CardSettingKey ReadOnlyStopDateKey()
{
    CardSettingKey k;
    k.key = "dateStopGS";
    k.control = "dtpStopGS";
    k.type = SettingType::Date;
    // The word itself is the default, not a date worked out here, so a long-running program does
    // not keep the day it was started.
    k.defaultValue = QStringLiteral("today");
    k.stored = false;
    k.standardValue = QStringLiteral("today");
    return k;
}

CardSettingKey TabReadStopDateKey()
{
    // Inherits the names, the "today" defaults and stored = false; the two flags below are the
    // whole difference.
    CardSettingKey k = ReadOnlyStopDateKey();
    k.tabReadsFile = true;
    k.activationKeeps = true;
    return k;
}

CardSettingKey ApiKeySettingKey()
{
    CardSettingKey k;
    k.key = "apikeyGS";
    k.control = "edApiKey";
    k.type = SettingType::Secret;
    return k;
}

QStringList StandardSettingsGuidance()
{
    // An empty entry is a blank line of the memo. Sentences run on over several entries, so the
    // space at the end of a fragment has to stay.
    return {
        QStringLiteral("Меняйте настройки на этой вкладке, только если Вы действительно знаете, что "),
        QStringLiteral("делаете!!!"),
        QString(),
        QStringLiteral("API KEY производителя можно получить, написав письменный запрос на "),
        QStringLiteral("support@crpt.ru. После получения ключа Вы сможете "),
        QStringLiteral("сохранить его в программе и работать с Национальным каталогом без "),
        QStringLiteral("электронной цифровой подписи (ЭЦП) руководителя."),
        QString(),
        QStringLiteral("Если у Вас много карточек товаров, то Вы можете задать начальную и конечную "),
        QStringLiteral("дату их создания, так как ограничение в запросе не позволяет получить больше "),
        QStringLiteral("1000 карточек."),
        QString(),
        QStringLiteral("По умолчанию запрашиваются карточки с момента старта маркировки (01.01.2020) "),
        QStringLiteral("по текущую дату."),
        QString(),
        QStringLiteral("После изменения настроек нажмите кнопку \"Сохранить\", а для возврата к "),
        QStringLiteral("первоначальным настройкам - кнопку \"Сбросить\"."),
    };
}

CardSettingKey CardsPerRequestKey()
{
    CardSettingKey k;
    k.key = "CountNK";
    k.control = "udKolGs";
    k.type = SettingType::Integer;
    // Values are held as text even for an Integer setting. The default and the standard value are
    // given separately and have to be changed together.
    k.defaultValue = QStringLiteral("25");
    k.standardValue = QStringLiteral("25");
    return k;
}

CardSettingKey InnTechGtinFlagKey()
{
    CardSettingKey k;
    k.key = "techgtin";
    k.section = SettingSection::InnTrimmed;
    k.type = SettingType::Flag;
    k.defaultValue = QStringLiteral("0");
    return k;
}

CardSettingKey NameFlagKey(const char *key, const char *control, const QString &label, bool ticked)
{
    CardSettingKey k;
    k.key = key;
    k.control = control;
    k.type = SettingType::Flag;
    k.defaultValue = ticked ? QStringLiteral("1") : QStringLiteral("0");
    // Copied from the default, so a missing key and the standard settings agree: ticked gives "1"
    // for both, clear gives "0".
    k.standardValue = k.defaultValue;
    k.label = label;
    return k;
}

} // namespace nk
