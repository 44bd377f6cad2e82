#pragma once
// The automotive-fluids card form opened from the main window against the catalogue fake: the
// program started on the fake's settings with a participant and a token.
#include "app/markirovka.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/groups/autofluids/autofluids_form.h"
#include "catalogue/groups/group_form_fixture.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "support/test_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

inline const QString kAutofluidsFormCaption = QStringLiteral("МОТОРНЫЕ МАСЛА");

class AutofluidsFormFixture : public GroupFormFixture<TNC_autofluids_frm>
{
protected:
    AutofluidsFormFixture()
        : GroupFormFixture(kAutofluidsFormCaption, QStringLiteral("tok-autofluids-1"), "not the automotive-fluids form")
    {
    }
    // The code entry that begins with `code` chosen as the user chooses it.
    void ChooseCode(const QString &code) { ChooseBeginning("edTNVED", code); }
};
