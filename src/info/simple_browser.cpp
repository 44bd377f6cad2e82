#include "info/simple_browser.h"

#include <QTextDocument>

SimpleBrowser::SimpleBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setOpenExternalLinks(true);
}

void SimpleBrowser::Navigate(const QUrl &address)
{
    m_address = address;
    clear();
    const QString shown = address.toDisplayString().toHtmlEscaped();
    setHtml(QStringLiteral("<p><a href=\"") + QString::fromLatin1(address.toEncoded()).toHtmlEscaped()
            + QStringLiteral("\">") + shown + QStringLiteral("</a></p>"));
}

void SimpleBrowser::ShowPicture(const QImage &picture)
{
    clear();
    document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture://shown")), picture);
    setHtml(QStringLiteral("<p align=\"center\"><img src=\"picture://shown\"></p>"));
}
