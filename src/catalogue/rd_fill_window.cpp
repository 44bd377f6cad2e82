/*
 * Builds the callbacks that let a fill request cards, report errors and move a progress bar,
 * without knowing about widgets itself.
 */
#include "catalogue/rd_fill_window.h"

#include "catalogue/core/catalogue_calls.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"

#include <QProgressBar>

#include <exception>

// The bar is captured as a plain pointer, so it must outlive the hooks.
RdFillHooks RdFillWindowHooks(QProgressBar *bar)
{
    RdFillHooks hooks;
    hooks.request = [](const QStringList &gtins, bool publicCards) {
        NkCardsReply reply;
        try {
            NkGetProductsByGtins(gtins, publicCards, reply.text, reply.status);
        } catch (const std::exception &) {
            // The exchange log could not be written or the token not renewed: not sent.
            reply = NkCardsReply();
        }
        return reply;
    };
    hooks.error = [](const QString &text, bool goOn) {
        const unsigned flags = (goOn ? MB_YESNO : MB_OK) | MB_ICONERROR;
        // True only when Yes is pressed; the box with a single OK gives false.
        return MessageBox(text, QStringLiteral("Ошибка получения реквизитов"), flags) == mrYes;
    };
    hooks.progress = [bar](int maximum) {
        // Zero or less means the end: the bar is reset and hidden.
        if (maximum <= 0) {
            bar->reset();
            bar->hide();
            return;
        }
        bar->setRange(0, maximum);
        bar->setValue(0);
        bar->show();
    };
    hooks.step = [bar] {
        bar->setValue(bar->value() + 1);
        ProcessEventsWithoutInput();
    };
    hooks.pending = ProcessEventsWithoutInput;
    return hooks;
}
