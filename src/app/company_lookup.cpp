// The participant's company name by INN from the suggestion service.
#include "app/company_lookup.h"

#include "app/markirovka.h"
#include "core/text_helpers.h"
#include "platform/ini_file.h"
#include "services/web_request.h"
#include "widgets/busy.h"

#include <QLineEdit>

#include <pugixml.hpp>

QString CompanyNameFromReply(const QByteArray &reply)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(reply.constData(), size_t(reply.size()), pugi::parse_default, pugi::encoding_utf8))
        return QString();
    const pugi::xml_node name = doc.document_element().child("suggestions").child("data").child("name");
    QString text = QString::fromUtf8(name.child("short_with_opf").text().get());
    if (text.trimmed().isEmpty())
        text = QString::fromUtf8(name.child("full_with_opf").text().get());
    return text;
}

QString TMarkirovka::SearchNameFromINN(const QString &inn)
{
    const QString section = inn.trimmed();
    // The INN names a settings section: only an INN's shape (10 or 12 digits)
    // is looked up, whatever a reply or a paste put into it.
    if ((section.size() != 10 && section.size() != 12) || !IsDigits(section))
        return QString();
    TIniFile ini(SettingsFileName());
    const QString cached = ini.ReadString(section, QStringLiteral("short_name"), QString()).trimmed();
    if (!cached.isEmpty())
        return cached;

    const WebReply reply = SendRequest(SuggestionRequest(SuggestionKind::Party, section));
    if (!SuggestionFound(reply))
        return QString();
    const QString name = CompanyNameFromReply(reply.body);
    ini.WriteString(section, QStringLiteral("short_name"), name);
    return name;
}

void TMarkirovka::INN_CZExit()
{
    // Passing through the field keeps the name shown: an INN the service
    // doesn't know would be asked for again at every exit.
    if (!m_innEdited)
        return;
    m_innEdited = false;
    edPolz->setText(SearchNameFromINN(INN_CZ->text()));
}

void TMarkirovka::BitBtn6Click()
{
    if (HourglassShown())
        return;
    m_innEdited = false;
    edPolz->setText(SearchNameFromINN(INN_CZ->text()));
}
