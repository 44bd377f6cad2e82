/*
 * Builds the table behind the new-order form and finds the row for a product group and window
 * caption. BuildProfiles runs once, on the first call of OrderProfiles, and starts each row from
 * the defaults of OrderProfile, so its code sets just what differs for a group. The finished rows
 * are not changed again, which lets OrderProfileOf hand out references into them for the rest of
 * the program's life. A group without a row gets one shared fallback whose known is false.
 */
#include "orders/core/order_profiles.h"

namespace {

using namespace order_text;

QList<OrderProfile> BuildProfiles()
{
    const QStringList unitOnly{kUnit};
    const QStringList setsAndPacks{kUnit, kSet, kSetWithEnclosures, kGroupPack};
    const QStringList rfImport{kProduction, kImport};
    const QStringList rfImportRemark{kProduction, kImport, kRemarking};
    const QStringList rfImportOutside{kProduction, kImport, kOutside};
    const QStringList rfImportRemarkOutside{kProduction, kImport, kRemarking, kOutside};
    const QStringList clothingMethods{kProduction, kImport, kRemarking, kCommission};
    const std::array<QString, 3> clothingTitles{QStringLiteral("Цвет"), QStringLiteral("Размер"),
                                                QStringLiteral("Артикул")};
    const std::array<QString, 3> foodTitles{QStringLiteral("Объем, вес нетто"), QStringLiteral("Тип упаковки"),
                                            QStringLiteral("Материал упаковки")};
    const std::array<QString, 3> cosmeticTitles{QStringLiteral("Брэнд"), QStringLiteral("Объем/вес"),
                                                QStringLiteral("Вид товара")};
    const std::array<QString, 3> deviceTitles{QStringLiteral("Брэнд"), QStringLiteral("Артикул"),
                                              QStringLiteral("Вид товара")};

    QList<OrderProfile> rows;
    // Appends a row and returns a reference to it, through which the caller sets what differs from
    // the defaults. The reference points into rows, and the next add may move the rows to larger
    // storage, so a row must be finished before another one is added.
    const auto add = [&rows](const QString &group, const QStringList &kinds, const QStringList &methods,
                             OrderPayment payment) -> OrderProfile & {
        OrderProfile p;
        p.group = group;
        p.codeKinds = kinds;
        p.methods = methods;
        p.payment = payment;
        rows << p;
        return rows.last();
    };
    const OrderPayment chosen = OrderPayment::ByApplication;
    // Rows with this payment also clear paymentByMethod; with its default of true, choosing
    // production or import would turn payment away from emission again.
    const OrderPayment fixed = OrderPayment::ByEmission;

    add(QStringLiteral("nabeer"), setsAndPacks, rfImportRemark, chosen).ownerInn = false;
    for (const char *food : {"grocery", "sweets"}) {
        OrderProfile &p = add(QString::fromLatin1(food), setsAndPacks, rfImport, chosen);
        p.shortCode = true;
        p.titles = foodTitles;
        p.listColumns = {5, 6, 7};
    }
    {
        OrderProfile &p = add(QStringLiteral("softdrinks"), setsAndPacks, rfImport, chosen);
        p.titles = {QStringLiteral("Объем"), QStringLiteral("Тип упаковки"), QStringLiteral("Материал упаковки")};
        // The columns pair with the titles by position: "Объем" is read from list column 7, "Тип
        // упаковки" from 5 and "Материал упаковки" from 6. Reordering one array means reordering
        // the other.
        p.listColumns = {7, 5, 6};
        p.enclosureColumns = {7, 5, 6};
    }
    {
        OrderProfile &p = add(QStringLiteral("milk"), {kUnit, kSet, kGroupPack}, rfImport, chosen);
        p.titles = {QStringLiteral("Упаковка"), QStringLiteral("Вес/Объем"), QStringLiteral("Жирность")};
        p.listColumns = {5, 7, 13};
    }
    add(QStringLiteral("water"), {kUnit, kGroupPack}, rfImportRemark, chosen).ownerInn = false;
    add(QStringLiteral("wheelchairs"), {kUnit, kGroupPack}, rfImportRemark, chosen);
    {
        // The "lp" rows share all but caption, kinds and methods. The pointer returned is good
        // only until the next add, so each row's extra settings follow its own call at once.
        const auto clothing = [&](const QString &caption, const QStringList &kinds, const QStringList &methods) {
            OrderProfile &p = add(QStringLiteral("lp"), kinds, methods, fixed);
            p.caption = caption;
            p.paymentByMethod = false;
            p.titles = clothingTitles;
            p.listColumns = {6, 7, 5};
            p.enclosureColumns = {6, 7, 5};
            return &p;
        };
        // The row with the empty caption serves the captions of "lp" that have no row of their
        // own.
        clothing(QString(), {kUnit, kKit, kSet, kSetWithEnclosures}, clothingMethods);
        clothing(kFirstLayerCaption, {kUnit, kSet, kSetWithEnclosures}, clothingMethods)->technicalAsLeftovers = true;
        OrderProfile *protective =
            clothing(kProtectiveCaption, {kUnit, kSet, kSetWithEnclosures}, clothingMethods + QStringList{kLeftovers});
        // An index into methods: clothingMethods fills 0 to 3, so the appended kLeftovers is 4 and
        // is chosen first. A method inserted before it would shift this number.
        protective->method = 4;
        protective->technicalAsLeftovers = true;
        protective->technicalMethods = {kLeftovers, kRemarking};
    }
    // Index 2 of rfImportOutside is kOutside, so the form opens on that method and not on
    // production.
    add(QStringLiteral("toys"), {kUnit, kSet}, rfImportOutside, chosen).method = 2;
    add(QStringLiteral("autofluids"), {kUnit, kSet, kGroupPack}, rfImportOutside, chosen).shortCode = true;
    // Gadgets' lines take no attributes from the list.
    const std::pair<const char *, std::array<int, 3>> devices[] = {{"radio", {3, 5, 4}}, {"gadgets", {-1, -1, -1}}};
    // Gadgets get the device titles like radio, but their -1 columns leave the three cells of a
    // line unfilled.
    for (const auto &[device, columns] : devices) {
        OrderProfile &p = add(QString::fromLatin1(device), unitOnly, rfImportOutside, chosen);
        p.method = 2;
        p.shortCode = true;
        p.ownerInn = false;
        // The form opens on kOutside, which offers just codeKinds, the unit; changing to
        // production or import widens the choice to these three kinds.
        p.kindsOutsideMethod = {kUnit, kSet, kGroupPack};
        p.titles = deviceTitles;
        p.listColumns = columns;
    }
    {
        OrderProfile &p = add(QStringLiteral("tires"), unitOnly, rfImportRemark, fixed);
        p.kindsFixed = true;
        p.ownerInn = false;
        p.paymentByMethod = false;
    }
    {
        OrderProfile &p = add(QStringLiteral("perfumery"), {kUnit, kSet, kSetWithEnclosures}, rfImportRemark, fixed);
        p.paymentByMethod = false;
        p.titles = cosmeticTitles;
        p.listColumns = {3, 7, 4};
    }
    {
        OrderProfile &p = add(QStringLiteral("shoes"), unitOnly, clothingMethods, fixed);
        p.kindsFixed = true;
        p.paymentByMethod = false;
        p.titles = clothingTitles;
        p.listColumns = {6, 7, 5};
    }
    add(QStringLiteral("bio"), {kUnit, kGroupPack, kSet}, rfImportRemarkOutside, chosen).shortCode = true;
    add(QStringLiteral("bicycle"), {kUnit, kGroupPack}, rfImportRemarkOutside, chosen);
    {
        OrderProfile &p = add(QStringLiteral("antiseptic"), {kUnit, kGroupPack, kSet}, rfImportRemark, chosen);
        p.shortCode = true;
        p.technicalAsLeftovers = true;
    }
    {
        OrderProfile &p =
            add(QStringLiteral("chemistry"), {kUnit, kGroupPack, kSet, kSetWithEnclosures}, rfImportOutside, chosen);
        p.shortCode = true;
        p.titles = cosmeticTitles;
        p.listColumns = {3, 5, 4};
        p.enclosureColumns = {3, 5, 4};
    }
    {
        OrderProfile &p = add(QStringLiteral("furslp"), unitOnly, rfImportOutside, chosen);
        p.kindsFixed = true;
        p.ownerInn = false;
        p.titles = clothingTitles;
        // The titles are those of shoes, but colour and size sit one list column further on: 7 and
        // 8 in place of 6 and 7.
        p.listColumns = {7, 8, 5};
    }
    return rows;
}

} // namespace

const QList<OrderProfile> &OrderProfiles()
{
    // Built at first use and kept, so references to its rows stay valid.
    static const QList<OrderProfile> rows = BuildProfiles();
    return rows;
}

const OrderProfile &OrderProfileOf(const QString &group, const QString &caption)
{
    // Remembers the group's general row while the search goes on, since a row for the exact
    // caption may stand further down and takes precedence.
    const OrderProfile *ofGroup = nullptr;
    for (const OrderProfile &p : OrderProfiles()) {
        if (p.group != group)
            continue;
        if (!p.caption.isEmpty() && p.caption == caption)
            return p;
        if (p.caption.isEmpty() && !ofGroup)
            ofGroup = &p;
    }
    if (ofGroup)
        return *ofGroup;
    // One static object, so the reference returned for an unknown group outlives the call just as
    // a table row does.
    static const OrderProfile other = [] {
        OrderProfile p;
        p.known = false;
        return p;
    }();
    return other;
}
