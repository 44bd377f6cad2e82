// The protective-clothing group's answers to the main and national-system windows.
#include "catalogue/groups/lp4v/core/lp4v_parts.h"

#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"
#include "catalogue/groups/lp3v/core/lp3v_builders.h"
#include "catalogue/groups/lp4v/core/lp4v_lists.h"
#include "core/settings_keys.h"
#include "platform/ini_file.h"

// The places name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// The records of the group's cards: the clothing id, the twelve headings, and of 6307, 6506,
// 6216 and 3926 only the form's own codes.
nk::GtinRecordRules Lp4vRecordRules()
{
    nk::GtinRecordRules r = lp3v::ClothingRecordRules();
    for (const char *group :
         {"6103", "6104", "6203", "6204", "6211", "6307", "4203", "3926", "4015", "6506", "6116", "6216"})
        r.tnvedGroups << QString::fromLatin1(group);
    r.tnvedCodesOfGroup = {{QStringLiteral("6307"), {QStringLiteral("6307200000")}},
                           {QStringLiteral("6506"), {QStringLiteral("6506101000"), QStringLiteral("6506108000")}},
                           {QStringLiteral("6216"), {QStringLiteral("6216000000")}},
                           {QStringLiteral("3926"), {QStringLiteral("3926200000")}}};
    // Protective equipment only, but for the codes that never bear the sign.
    r.requiredKey = "isPersonalProtectiveEquipment";
    r.requiredText = QStringLiteral("ДА");
    for (const char *code : {"6307200000", "4203300000", "4203400000", "3926200000", "6506101000", "6506108000",
                             "4015120001", "4015120009", "4015190000"})
        r.requiredExempt << QString::fromLatin1(code);
    return r;
}

} // namespace

bool Lp4vGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    static const nk::GtinRecordRules rules = Lp4vRecordRules();
    return nk::GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

bool Lp4vGtinRowsOfInn(const QString &inn, const QString &reply, bool onlyPublished, QStringList &rows,
                       QStringList &gtins)
{
    // The participant's "Отключить контроль признака индивидуальной защиты" keeps every record.
    bool keepAll = false;
    if (!inn.isEmpty()) {
        TIniFile ini(SettingsFileName());
        keepAll = ReadSettingBool(ini, SettingName(inn, QStringLiteral("ControlNK")), false);
    }
    if (!keepAll)
        return Lp4vGtinRows(reply, onlyPublished, rows, gtins);
    nk::GtinRecordRules rules = Lp4vRecordRules();
    rules.requiredKey = "";
    return nk::GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

void AddLp4vServices(nk::CardDescriptor &d)
{
    // The first-layer clothing form fills the main code table for every clothing caption.
    nk::GroupServices &s = d.services;
    lp3v::SetClothingServiceTitles(s);
    s.gtinRows = Lp4vGtinRows;
    s.gtinRowsOfInn = Lp4vGtinRowsOfInn;
    s.tnvedTree = [] { return lp4v::List("tnved_tree"); };
}
