#pragma once
// The card form of any group, opened from the main window by the caption chosen in the group
// selector against the catalogue fake; its card table opened from a workbook the user wrote, its
// own cards downloaded, and what the catalogue received read back.
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/group_sample_rows.h"
#include "support/workbook_fixture.h"
#include "widgets/string_grid.h"

#include <QAbstractButton>

#include <functional>
#include <vector>

class AnyGroupFormBase : public GroupFormFixture<CardForm>
{
protected:
    AnyGroupFormBase() : GroupFormFixture(QString(), QStringLiteral("tok-any-1"), "no card form") { }

    // Runs `body` while the card form of `caption`, opened from the menu, is shown.
    void OpenedOn(const QString &caption, const std::function<void()> &body)
    {
        ChooseGroup(caption);
        f = nullptr;
        WithForm([&](CardForm *shown) {
            f = shown;
            body();
        });
        ASSERT_NE(f, nullptr) << caption.toStdString();
    }
    // The shown form's button by its name.
    QAbstractButton *Button(const char *name) const
    {
        return f->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }
    // The requests of the call the catalogue received since the test began.
    QList<FakeService::Request> Received(CatalogueFake::Call call) const { return catalogue.Requests(call); }
};

class AnyGroupFormTest : public CardWorkbookFixture<AnyGroupFormBase>
{
protected:
    // The rows written under the shown form's column titles (each row over `base`), saved as a
    // workbook and opened with "Открыть файл с описаниями товаров".
    void OpenCardRows(const GroupRowCells &base, const std::vector<GroupRowCells> &rows)
    {
        QStringList titles;
        for (const auto &column : f->Descriptor().columns)
            titles << column.title;
        std::vector<QStringList> sheet{titles};
        for (const GroupRowCells &own : rows) {
            QStringList row(titles.size());
            for (const GroupRowCells &cells : {base, own})
                for (const auto &[col, text] : cells)
                    row[col] = QString::fromUtf8(text);
            sheet.push_back(row);
        }
        const QString path = Path(QStringLiteral("cards-%1.xlsx").arg(++m_workbooks));
        ASSERT_TRUE(WriteFixtureWorkbook(path, {{QStringLiteral("Лист1"), sheet}}));
        Open(f, path);
        ASSERT_EQ(f->CardTableMode, QStringLiteral("TK"));
    }
    // A sets workbook of these rows under the sets table's titles, opened the same way.
    void OpenSetRows(const std::vector<QStringList> &rows)
    {
        std::vector<QStringList> sheet{f->Descriptor().setColumns};
        sheet.insert(sheet.end(), rows.begin(), rows.end());
        const QString path = Path(QStringLiteral("sets-%1.xlsx").arg(++m_workbooks));
        ASSERT_TRUE(WriteFixtureWorkbook(path, {{QStringLiteral("Описания наборов"), sheet}}));
        Open(f, path);
        ASSERT_EQ(f->CardTableMode, QStringLiteral("NABOR"));
    }
    // The participant's own cards downloaded with "Запросить карточки" from a page of these.
    void DownloadOwnCards(const QList<CatalogueFake::ListedGood> &goods)
    {
        catalogue.ScriptOnce(CatalogueFake::Call::ProductList,
                             CatalogueFake::ProductListPage(int(goods.size()), goods));
        QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
        ASSERT_EQ(f->CardTableMode, QStringLiteral("AL"));
    }

private:
    int m_workbooks = 0;
};
