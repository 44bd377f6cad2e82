#pragma once
// A dietary-supplement unit card that passes the editor's check, set into the form's
// controls directly, for tests whose subject lies after the check.
#include "catalogue/card_form.h"
#include "catalogue/core/card_editor_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// The group caption the program starts with.
inline const QString kBioCaption = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");

// Its controls' values; a box "1" ticked, "" clear.
inline nk::EditorValues BioPassingUnit()
{
    return {{"cbTovarGtin", "Единица товара"},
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
            {"ckbVetis", ""},
            {"edDolya", "0"}};
}

inline void BioSetPassingCard(CardForm *f)
{
    // The own name first, so that no later choice builds the name over the one set.
    if (auto *own = qobject_cast<QCheckBox *>(f->FieldByName(QStringLiteral("ckbMy"))))
        own->setChecked(true);
    const nk::EditorValues values = BioPassingUnit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString &text = it.value();
        QWidget *w = f->FieldByName(it.key());
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setText(text);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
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
