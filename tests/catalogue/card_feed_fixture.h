#pragma once
// The card form opened against the fake catalogue, with the helpers the feed tests share:
// a sparse prepared row put into the table, editor controls set by name, the feed the
// catalogue received and feed.ini's record.
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/core/feed_ini.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QDateTimeEdit>
#include <QHash>
#include <QPlainTextEdit>

class CardFeedTest : public CardFormOpeningTest
{
protected:
    FakeService fake;
    CatalogueFake::Catalogue catalogue{fake};

    void StartOnFake()
    {
        StartWith(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath()));
        CurrentToken = QStringLiteral("tok-feed-1");
    }
    void TearDown() override
    {
        CurrentToken.clear();
        CardFormOpeningTest::TearDown();
    }

    // One prepared card a map of column title to text; the other cells empty.
    static QStringList SparseRow(const CardForm *f, const QHash<QString, QString> &cells)
    {
        const auto &columns = f->Descriptor().columns;
        QStringList row(31);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            int col = 0;
            while (col < columns.size() && columns[col].title != it.key())
                ++col;
            EXPECT_LT(col, columns.size()) << "no column " << it.key().toStdString();
            if (col < columns.size())
                row[col] = it.value();
        }
        return row;
    }
    // A clothing card of the table that passes the send check; `cells` change it.
    static QStringList SendableCard(const CardForm *f, QHash<QString, QString> cells = {})
    {
        const QHash<QString, QString> good{
            {"Гр.ТНВЭД", "6203"},
            {"Наименование товара", "Брюки мужские"},
            {"Вид изделия", "БРЮКИ"},
            {"Цвет", "СИНИЙ"},
            {"Целевой пол", "МУЖСКОЙ"},
            {"ТН ВЭД 10", "6211423100"},
            {"ГТИН", "4600000000107"},
            {"Признак", "Единица товара"},
            {"Категория", "Брюки, бриджи, шорты"},
        };
        for (auto it = good.cbegin(); it != good.cend(); ++it)
            if (!cells.contains(it.key()))
                cells.insert(it.key(), it.value());
        return SparseRow(f, cells);
    }

    // The editor's controls set directly, not typed: typing into the editor is driven by the
    // editor's own test helpers, which these tests may switch to. A list takes the entry beginning with the text, added when it has none; a
    // check box "1" ticks; a date "dd.MM.yyyy".
    static void SetControl(CardForm *f, const QString &name, const QString &text)
    {
        QWidget *w = f->FieldByName(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setText(text);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable()) {
                combo->setEditText(text);
                return;
            }
            int i = combo->findText(text, Qt::MatchStartsWith);
            if (text.isEmpty() || i < 0) {
                combo->addItem(text);
                i = combo->count() - 1;
            }
            combo->setCurrentIndex(i);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            memo->setPlainText(text);
        } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
            box->setChecked(text == QLatin1String("1"));
        } else if (auto *date = qobject_cast<QDateTimeEdit *>(w)) {
            date->setDate(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")));
        } else {
            ADD_FAILURE() << "can't set " << name.toStdString();
        }
    }

    // The editor holding one unit card of 6101 with its GTIN and name.
    static void FillEditor(CardForm *f)
    {
        SetControl(f, "ckbMy", "1");
        SetControl(f, "cbTnved_G", "6101");
        SetControl(f, "cbTovarGtin", "Единица товара");
        SetControl(f, "acGtinBox", "4600000000107");
        SetControl(f, "mmNK", "Куртка");
    }

    // A 200 with this body.
    static FakeService::Reply Ok(const QByteArray &body)
    {
        FakeService::Reply r;
        r.body = body;
        return r;
    }

    // The bodies of the feeds the catalogue received, as bytes.
    QList<QByteArray> Feeds() const
    {
        QList<QByteArray> bodies;
        for (const FakeService::Request &r : catalogue.Requests(CatalogueFake::Call::Feed))
            bodies << r.body;
        return bodies;
    }

    static QString RecordedFeedId(const QString &key)
    {
        TIniFile ini(nk::FeedIniPath());
        return ini.ReadString(QStringLiteral("active feed"), key, QStringLiteral("<none>"));
    }
    // The key of a feed sent at the pinned time.
    static QString PinnedKey() { return QStringLiteral("15.03.2026_10:20:30__feed_id"); }
};
