#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class PageContext;

// The codes inside the code table's packages, read from the national system: the menu
// item "Просмотр КМ в упаковках" and the package loads of the packaging and ATK pages.
class PackContentsView : public QObject
{
    Q_OBJECT
public:
    PackContentsView(PageContext &context, QObject *parent = nullptr);

    // The table's packages replaced by the codes inside them; a package that cannot be
    // read stays.
    void nViwAgregatClick();
    // The children of one package, or false after the message saying why there are none.
    bool LoadPackChildren(const QString &code, QStringList &children);
    // The table becomes the members of its packages with their package and its status
    // ("Agregat" mode); false after a message when nothing was read, the table unchanged.
    bool LoadPackContents();
    // False after a message when a package of the table is written off or dissolved.
    bool CheckPackStatus();

private:
    PageContext &m_ctx;
};
