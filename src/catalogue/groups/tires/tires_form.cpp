#include "catalogue/groups/tires/tires_form.h"

#include "catalogue/groups/tires/core/tires_descriptor.h"

#include <QComboBox>
#include <QCompleter>

TNC_tires_frm::TNC_tires_frm(PageContext *context, QWidget *parent) : CardForm(TiresDescriptor(), context, parent)
{
    // A model or a brand is typed as often as chosen: the entries holding what is typed are
    // offered under the box, and the text stays as typed ("Deep" is not made "Deep Digger").
    for (const char *name : {"acbArtikul", "ACcbBrand"})
        if (auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(name))))
            if (QCompleter *offered = box->completer()) {
                offered->setCompletionMode(QCompleter::PopupCompletion);
                offered->setFilterMode(Qt::MatchContains);
                offered->setCaseSensitivity(Qt::CaseInsensitive);
            }
}
