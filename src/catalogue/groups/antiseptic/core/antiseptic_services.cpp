// The antiseptic group: answers to the main and national-system windows.
#include "catalogue/groups/antiseptic/core/antiseptic_services.h"

#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"
#include "catalogue/groups/antiseptic/core/antiseptic_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

// Only supplies this form's rules; the shared reader does the parsing, fills rows and gtins
// through the references, and its result is returned unchanged.
bool AntisepticGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    // Built on the first call and reused afterwards. The order of the fields is the order of the
    // columns: after the number and the GTIN, "name" lands in column 2 and "id" in column 18, and
    // the card kind follows in 19. That matches orderGridTitles below, so a field moved here has
    // to move there too.
    static const nk::GtinRecordRules rules{.fields = {{"name", true},
                                                      {"brand", true},
                                                      {"productKind"},
                                                      {"volumeWeight"},
                                                      {"productPurpose"},
                                                      {"isActiveIngredientEthanol"},
                                                      {"otherActiveIngredients"},
                                                      {"ethanolConcentration"},
                                                      {"ethanolMeasuringWay"},
                                                      {"form"},
                                                      {"country"},
                                                      {"countryAlpha2"},
                                                      {"inn"},
                                                      {"tnVedCode"},
                                                      {"tnVedCode10"},
                                                      {"goodStatus"},
                                                      {"id"}},
                                           .cardKind = true};
    return nk::GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

// Writes single members of d.services and never replaces the struct, since AddAntisepticHeadings
// stores its tnvedTree in the same one; assigning a fresh struct would drop that if it had been
// set before.
void AddAntisepticServices(nk::CardDescriptor &d)
{
    nk::GroupServices &s = d.services;
    // The numbers in brackets count from 1, so "Вид товара (5)" is the column with index 4 in
    // orderGridTitles. Sixteen titles are added here, numbered 5 to 20, and the numbers hold only
    // while the shared head supplies four.
    s.codeTableTitles = nk::CodeTableTitleHead()
                        + QStringList{QStringLiteral("Вид товара (5)"),       QStringLiteral("Объем/вес (6)"),
                                      QStringLiteral("Назначение (7)"),       QStringLiteral("Спирт(8)"),
                                      QStringLiteral("Действ. вещество (9)"), QStringLiteral("Концентрация % (10)"),
                                      QStringLiteral("% от чего (11)"),       QStringLiteral("Форма (12)"),
                                      QStringLiteral("Страна (13)"),          QStringLiteral("С2(14)"),
                                      QStringLiteral("ИНН произв. (15)"),     QStringLiteral("ТН ВЭД 2 (16)"),
                                      QStringLiteral("ТН ВЭД 10 (17)"),       QStringLiteral("Статус карточки (18)"),
                                      QStringLiteral("Id товара (19)"),       QStringLiteral("Признак (20)")};
    // Twenty titles, indexes 0 to 19, in the order in which AntisepticGtinRows lists its fields.
    s.orderGridTitles = {QStringLiteral("№"),
                         QStringLiteral("GTIN"),
                         QStringLiteral("Наименование товара"),
                         QStringLiteral("Бренд"),
                         QStringLiteral("Вид товара"),
                         QStringLiteral("Объем/вес"),
                         QStringLiteral("Назначение"),
                         QStringLiteral("Действующее вещество спирт"),
                         QStringLiteral("Действующее вещество"),
                         QStringLiteral("Концентрация %"),
                         QStringLiteral("Выражение"),
                         QStringLiteral("Наполнение"),
                         QStringLiteral("Страна"),
                         QStringLiteral("С2"),
                         QStringLiteral("ИНН произв."),
                         QStringLiteral("Группа ТН ВЭД"),
                         QStringLiteral("ТН ВЭД 10"),
                         QStringLiteral("Статус карточки"),
                         QStringLiteral("Id товара"),
                         QStringLiteral("Признак")};
    // Columns 0 to 2 always titled, every later one while it isn't hidden.
    s.orderGridShownFrom = 3;
    // The size is 20, one past the last index, so no column reaches this limit. It has to be taken
    // after the titles are assigned, or it would count the earlier list; a title added above moves
    // it along.
    s.orderGridWideFrom = int(s.orderGridTitles.size());
    // Stores the function itself, so its signature has to stay the one this member expects.
    s.gtinRows = AntisepticGtinRows;
    // The form adds to the engine's analogue a mark that keeps the editor's code for the next show.
    s.analogueRunsShow = true;
    // An empty caption replaces whatever the member held before.
    s.analogueCaption.clear();
    // The analogue keeps the kind of the card it was made from.
    d.analogue.technicalKind = false;
}
