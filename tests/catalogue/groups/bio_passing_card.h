/*
 * Fills the controls of an open card form from a table of control names and texts. Each control is
 * looked up by name, and its Qt type decides how the text goes in. The pairs are set in the
 * table's order, so the signals of one change run before the next.
 */
#pragma once
// A dietary-supplement unit card that passes the editor's check, set into the form's
// controls directly, for tests whose subject lies after the check.
#include "catalogue/card_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <utility>

inline void BioSetPassingCard(CardForm *f)
{
    const std::pair<const char *, const char *> values[] = {
        {"ckbMy", "1"},
        {"cbTovarGtin", "Единица товара"},
        {"acGtinBox", "4600000000107"},
        {"mmNK", "БАД Омега"},
        {"ACcbBrand", "Север"},
        {"edVolume", "500"},
        {"ACcbVid", "БАНКА"},
        {"AcCbBox", "СТЕКЛО"},
        {"edSrok", "24"},
        {"edFormVip", "Капсулы"},
        {"mUslovia", "В сухом месте"},
        {"edSGR", "RU.77"},
        {"edGost", "10.89"},
        {"mSostav", "Рыбий жир"},
        {"edOblast", "Источник омега-3"},
        {"mRekom", "По 1 капсуле"},
    };
    for (const auto &[name, value] : values) {
        const QString text = QString::fromUtf8(value);
        QWidget *w = f->FieldByName(QString::fromLatin1(name));
        // A null widget fails all of these casts, so a name without a control is passed over
        // silently.
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setText(text);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // The match is exact, case included. An unlisted text is typed into an editable box,
            // while a fixed list keeps its choice.
            const int i = combo->findText(text);
            if (i >= 0)
                combo->setCurrentIndex(i);
            else if (combo->isEditable())
                combo->setEditText(text);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            memo->setPlainText(text);
        } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
            box->setChecked(text == QLatin1String("1"));
        }
    }
}
