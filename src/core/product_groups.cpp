#include "core/product_groups.h"

#include <QHash>

namespace {

QList<GroupProfile> MakeProfiles()
{
    const QStringList belarus{QStringLiteral("Республика Беларусь")};
    const QStringList armenia{QStringLiteral("Республика Армения")};
    const QString returnToPerson = QStringLiteral("Возврат физическому лицу");
    const QString vending = QStringLiteral("Реализация через вендинговый аппарат");
    const QString expiry = QStringLiteral("Истечение срока годности");
    const QString production = QStringLiteral("Использование для производственных целей");

    QList<GroupProfile> list;
    GroupProfile p;

    // Clothing, the first two captions.
    p = {};
    p.code = QStringLiteral("lp");
    p.eaeuCountries = belarus;
    p.utilisationTab = false;
    p.srokGodnKorHidden = true;
    p.introductionKinds = QStringLiteral("KFTIV");
    p.permitPlus = true;
    p.extraReasons = {returnToPerson};
    p.caption = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ");
    list << p;
    p.caption = QStringLiteral("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)");
    list << p;
    p.caption = QStringLiteral("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ");
    p.introductionKinds = QStringLiteral("KFTIOV");
    list << p;

    p = {};
    p.caption = QStringLiteral("ОБУВНЫЕ ТОВАРЫ");
    p.code = QStringLiteral("shoes");
    p.eaeuCountries = {QStringLiteral("Республика Беларусь"), QStringLiteral("Республика Казахстан")};
    p.utilisationTab = false;
    p.srokGodnKorHidden = true;
    p.naborHidden = true;
    p.introductionKinds = QStringLiteral("KFTI");
    p.extraReasons = {returnToPerson};
    p.shortPackages = true;
    list << p;

    p = {};
    p.caption = QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА");
    p.code = QStringLiteral("perfumery");
    p.eaeuCountries = armenia;
    p.hideEaesBoxAgain = true;
    p.utilisationTab = false;
    p.srokGodnKorHidden = true;
    p.introductionKinds = QStringLiteral("KFTI");
    p.permitPlus = true;
    p.extraReasons = {returnToPerson, vending};
    list << p;

    p = {};
    p.caption = QStringLiteral("ШИНЫ И ПОКРЫШКИ");
    p.code = QStringLiteral("tires");
    p.eaeuCountries = belarus;
    p.utilisationTab = false;
    p.srokGodnKorHidden = true;
    p.naborHidden = true;
    p.introductionKinds = QStringLiteral("KFTI");
    p.extraReasons = {returnToPerson};
    p.shortPackages = true;
    list << p;

    p = {};
    p.caption = QString::fromUtf16(kStartGroupCaption);
    p.code = QStringLiteral("bio");
    p.osuShown = true;
    p.eaeuCountries = armenia;
    p.utilisationTab = true;
    p.fiasPanel = true;
    p.srokGodnPanel = true;
    p.adresVibPanel = true;
    p.expiryAsDate = true;
    p.bioCorrection = true;
    p.introductionKinds = QStringLiteral("KTIV");
    p.shortRemarkReasons = true;
    p.extraReasons = {vending, expiry};
    list << p;

    p = {};
    p.caption = QStringLiteral("ВЕЛОСИПЕДЫ И РАМЫ");
    p.code = QStringLiteral("bicycle");
    p.utilisationTab = true;
    p.srokGodnPanel = false;
    p.srokGodnKorHidden = true;
    p.naborHidden = true;
    p.returnHidden = true;
    p.introductionKinds = QStringLiteral("KFTIV");
    p.extraReasons = {returnToPerson, production};
    p.shortPackages = true;
    list << p;

    // Utilisation-plain: the tab shown with the expiry panel, without the address panels.
    const auto plainUtilisation = [](GroupProfile &g) {
        g.utilisationTab = true;
        g.fiasPanel = false;
        g.adresVibPanel = false;
        g.srokGodnPanel = true;
    };

    p = {};
    p.caption = QStringLiteral("МЕДИЦИНСКИЕ ИЗДЕЛИЯ");
    p.code = QStringLiteral("wheelchairs");
    p.analogMenuHidden = true;
    plainUtilisation(p);
    p.numbersPanel = true;
    p.introductionKinds = QStringLiteral("KTIV");
    p.permitPlus = true;
    p.shortRemarkReasons = true;
    p.extraReasons = {production, QStringLiteral("Использование для медицинского применения"), vending, expiry};
    list << p;

    p = {};
    p.caption = QStringLiteral("АНТИСЕПТИКИ");
    p.code = QStringLiteral("antiseptic");
    p.osuShown = true;
    plainUtilisation(p);
    p.expiryAsDate = true;
    p.introductionKinds = QStringLiteral("KTIV");
    p.permitPlus = true;
    p.shortRemarkReasons = true;
    p.extraReasons = {vending, expiry};
    list << p;

    p = {};
    p.caption = QStringLiteral("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ");
    p.code = QStringLiteral("toys");
    plainUtilisation(p);
    p.srokGodnKorHidden = true;
    p.introductionKinds = QStringLiteral("KFTIOV");
    p.permitPlus = true;
    p.shortRemarkReasons = true;
    list << p;

    p = {};
    p.caption = QStringLiteral("МОТОРНЫЕ МАСЛА");
    p.code = QStringLiteral("autofluids");
    p.eaeuCountries = armenia;
    plainUtilisation(p);
    p.introductionKinds = QStringLiteral("KTIV");
    p.shortRemarkReasons = true;
    p.permitPlus = true;
    list << p;

    p = {};
    p.caption = QStringLiteral("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ");
    p.code = QStringLiteral("chemistry");
    p.osuShown = true;
    p.eaeuCountries = armenia;
    plainUtilisation(p);
    p.permitPlus = true;
    p.introductionKinds = QStringLiteral("KTIOV");
    p.alcoholPanel = true;
    list << p;

    p = {};
    p.caption = QStringLiteral("НАТУРАЛЬНЫЙ МЕХ");
    p.code = QStringLiteral("furslp");
    p.utilisationTab = true;
    p.srokGodnPanel = false;
    p.srokGodnKorHidden = true;
    p.introductionKinds = QStringLiteral("KTIV");
    p.naborHidden = true;
    p.writeoffHidden = true;
    list << p;

    p = {};
    p.code = QStringLiteral("radio");
    p.utilisationTab = true;
    p.srokGodnPanel = false;
    p.fiasUtilPanel = true;
    p.srokGodnKorHidden = true;
    p.naborHidden = true;
    p.introductionKinds = QStringLiteral("KTIOV");
    p.remarkHidden = true;
    p.returnHidden = true;
    p.writeoffHidden = true;
    p.caption = QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ");
    list << p;
    p.caption = QStringLiteral("НОУТБУКИ И СМАРТФОНЫ");
    p.code = QStringLiteral("gadgets");
    list << p;

    // The selector's own order.
    const QStringList order{
        QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"), QStringLiteral("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)"),
        QStringLiteral("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ"), QStringLiteral("ОБУВНЫЕ ТОВАРЫ"),
        QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА"), QStringLiteral("ШИНЫ И ПОКРЫШКИ"),
        QString::fromUtf16(kStartGroupCaption), QStringLiteral("ВЕЛОСИПЕДЫ И РАМЫ"),
        QStringLiteral("МЕДИЦИНСКИЕ ИЗДЕЛИЯ"), QStringLiteral("АНТИСЕПТИКИ"),
        QStringLiteral("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ"), QStringLiteral("МОТОРНЫЕ МАСЛА"),
        QStringLiteral("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ"), QStringLiteral("НАТУРАЛЬНЫЙ МЕХ"),
        QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"), QStringLiteral("НОУТБУКИ И СМАРТФОНЫ")};
    QList<GroupProfile> ordered;
    for (const QString &caption : order)
        for (const GroupProfile &g : list)
            if (g.caption == caption)
                ordered << g;
    return ordered;
}

struct GroupCode {
    const char16_t *code;
    const char16_t *id;   // empty: none
    const char16_t *name; // nullptr: none
    const char16_t *query;
};

// Every group code the national system knows here: id, Russian name, balance query.
constexpr GroupCode kGroupCodes[] = {
    {u"lp", u"1", u"Предметы одежды, бельё постельное, столовое, туалетное и кухонное", u"?productGroupId=1"},
    {u"clothes", u"", u"Одежда, белье", u"/all"},
    {u"shoes", u"2", u"Обувные товары", u"?productGroupId=2"},
    {u"tobacco", u"3", u"Табачные изделия", u"?productGroupId=3"},
    {u"perfumery", u"4", u"Духи и туалетная вода", u"?productGroupId=4"},
    {u"tires", u"5", u"Шины и покрышки", u"?productGroupId=5"},
    {u"electronics", u"6", u"Фотокамеры (кроме кинокамер)", u"?productGroupId=6"},
    {u"pharma", u"7", nullptr, u"?productGroupId=7"},
    {u"milk", u"8", u"Молочная продукция", u"?productGroupId=8"},
    {u"bicycle", u"9", u"Велосипеды и велосипедные рамы", u"?productGroupId=9"},
    {u"wheelchairs", u"10", u"Медицинские изделия", u"?productGroupId=10"},
    {u"alcohol", u"11", u"Алкоголь", u"?productGroupId=11"},
    {u"otp", u"12", u"Альтернативная табачная продукция", u"?productGroupId=12"},
    {u"water", u"13", u"Питьевая вода", u"?productGroupId=13"},
    {u"furs", u"14", u"Товары из натурального меха", u"?productGroupId=14"},
    {u"beer", u"15", u"Пиво,слабоалкогольные напитки", u"?productGroupId=15"},
    {u"ncp", u"16", u"Никотиносодержащая продукция", u"?productGroupId=16"},
    {u"bio", u"17", u"Биологически активные добавки", u"?productGroupId=17"},
    {u"antiseptic", u"19", u"Антисептики и дезинфицирующие средства", u"?productGroupId=19"},
    {u"petfood", u"20", u"Корма для животных", u"?productGroupId=20"},
    {u"seafood", u"21", u"Морепродукты", u"?productGroupId=21"},
    {u"nabeer", u"22", u"Безалкогольное пиво", u"?productGroupId=22"},
    {u"softdrinks", u"23", u"Соковая продукция и безалкогольные напитки", u"?productGroupId=23"},
    {u"vetpharma", u"26", u"Ветеринарные препараты", u"?productGroupId=26"},
    {u"toys", u"27", u"Игры и игрушки для детей", u"?productGroupId=27"},
    {u"radio", u"28", u"Радиоэлектронная продукция", u"?productGroupId=28"},
    {u"titan", u"31", u"Титановая металлопродукция", u"?productGroupId=31"},
    {u"conserve", u"32", u"Консервированная продукция", u"?productGroupId=32"},
    {u"vegetableoil", u"33", u"Растительные масла", u"?productGroupId=33"},
    {u"opticfiber", u"34", u"Оптоволокно и оптоволоконная продукция", u"?productGroupId=34"},
    {u"chemistry", u"35", u"Косметика, бытовая химия и товары личной гигиены", u"?productGroupId=35"},
    {u"books", u"36", u"Печатная продукция", u"?productGroupId=36"},
    {u"grocery", u"37", u"Бакалейная продукция", u"?productGroupId=37"},
    {u"pharmaraw", u"38", u"Фармацевтическое сырьё", u"?productGroupId=38"},
    {u"construction", u"39", u"Строительные материалы", u"?productGroupId=39"},
    {u"fire", u"40", u"Пиротехника", u"?productGroupId=40"},
    {u"heater", u"41", u"Отопительные приборы", u"?productGroupId=41"},
    {u"cableraw", u"42", u"Кабельно-проводниковая продукция", u"?productGroupId=42"},
    {u"autofluids", u"43", u"Моторные масла", u"?productGroupId=43"},
    {u"polymer", u"44", u"Полимерные трубы", u"?productGroupId=44"},
    {u"sweets", u"45", u"Сладости и кондитерские изделия", u"?productGroupId=45"},
    {u"carparts", u"46", u"Автозапчасти и комплектующие транспортных средств", u"?productGroupId=46"},
    {u"furslp", u"", u"Натуральный мех", u"?productGroupId=49"},
    {u"nicotindev", u"", nullptr, u"?productGroupId=50"},
    {u"gadgets", u"", u"Ноутбуки и смартфоны", u"?productGroupId=51"},
};

const GroupCode *FindGroupCode(const QString &code)
{
    for (const GroupCode &g : kGroupCodes)
        if (code == QStringView(g.code))
            return &g;
    return nullptr;
}

} // namespace

const QList<GroupProfile> &GroupProfiles()
{
    static const QList<GroupProfile> profiles = MakeProfiles();
    return profiles;
}

const GroupProfile *GroupProfileByCaption(const QString &caption)
{
    for (const GroupProfile &g : GroupProfiles())
        if (g.caption == caption)
            return &g;
    return nullptr;
}

QString IntroductionKindName(QChar letter)
{
    switch (letter.unicode()) {
    case 'K': return QStringLiteral("Контрактное производство РФ");
    case 'F': return QStringLiteral("Получение от физических лиц");
    case 'T': return QStringLiteral("Трансграничная торговля");
    case 'I': return QStringLiteral("Импорт с ФТС");
    case 'O': return QStringLiteral("Маркировка остатков");
    case 'V': return QStringLiteral("Производство вне ЕАЭС");
    default: return QString();
    }
}

QString ProductGroupIdOf(const QString &code)
{
    const GroupCode *g = FindGroupCode(code);
    return g ? QString::fromUtf16(g->id) : QString();
}

QString TovarGruppaOf(const QString &code)
{
    const GroupCode *g = FindGroupCode(code);
    return g && g->name ? QString::fromUtf16(g->name) : QStringLiteral("Не определена");
}

QString ProductGroupQueryOf(const QString &code)
{
    const GroupCode *g = FindGroupCode(code);
    return g ? QString::fromUtf16(g->query) : QStringLiteral("/all");
}
