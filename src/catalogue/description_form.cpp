#include "catalogue/description_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "core/program_log.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// A node's text holds a 10-digit code when its first ":" follows the code's ten digits.
constexpr int kCodeLength = 10;

// A TN VED field of a main-window page, found as the page and the field are named; the
// reference serves every page that takes a code without knowing their classes.
QLineEdit *PageField(PageContext &context, const char *page, const char *field)
{
    QWidget *p = context.Window()->findChild<QWidget *>(QLatin1String(page));
    return p ? p->findChild<QLineEdit *>(QLatin1String(field)) : nullptr;
}

} // namespace

DescriptionForm::DescriptionForm(DescriptionFormData data, PageContext *context, QWidget *parent)
    : ActivatedDialog(parent),
      m_data(std::move(data)),
      m_context(context)
{
    setWindowTitle(m_data.caption);
    auto *layout = new QVBoxLayout(this);
    ui::Make(RichEdit1, "RichEdit1", this);
    RichEdit1->setReadOnly(true);
    RichEdit1->setFixedHeight(RichEdit1->fontMetrics().lineSpacing() * 12);
    layout->addWidget(RichEdit1);
    ui::Make(TreeView1, "TreeView1", this);
    TreeView1->setHeaderHidden(true);
    layout->addWidget(TreeView1, 1);

    auto *bottom = ui::Panel("Panel1", this);
    auto *strip = ui::Line(bottom);
    ui::Make(SpeedButton2, "SpeedButton2", bottom);
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SpeedButton2->setToolTip(QStringLiteral("Сохранить"));
    strip->addWidget(SpeedButton2);
    strip->addStretch(1);
    SpeedButton1 = ui::Button("SpeedButton1", QStringLiteral("  Закрыть"), bottom);
    strip->addWidget(SpeedButton1);
    layout->addWidget(bottom);

    BuildTree();
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        TreeView1->setCurrentItem(item);
        TreeView1DblClick();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &DescriptionForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &DescriptionForm::SpeedButton2Click);
    FormCreate();
}

void DescriptionForm::SetCardForm(CardForm *form)
{
    m_cardForm = form;
}

void DescriptionForm::BuildTree()
{
    // The last node of every level above the line being read.
    QList<QTreeWidgetItem *> path;
    for (const QString &line : m_data.tree) {
        int depth = 0;
        while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
            ++depth;
        const QString text = line.mid(depth);
        if (text.isEmpty())
            continue;
        depth = std::min(depth, int(path.size()));
        path.resize(depth);
        auto *node = path.isEmpty() ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(path.last());
        node->setText(0, text);
        path << node;
    }
}

void DescriptionForm::FormCreate()
{
    // Only some references announce their creation in the log.
    if (LogEnabled && !m_data.logCreating.isEmpty())
        WriteLog(QString(), m_data.logCreating);
    RichEdit1->setPlainText(m_data.text.join(QLatin1Char('\n')));
    if (LogEnabled && !m_data.logCreated.isEmpty())
        WriteLog(QString(), m_data.logCreated);
}

void DescriptionForm::FormActivate()
{
    if (!m_context)
        return;
    resize(m_context->Window()->size());
    move(m_context->Window()->pos());
}

void DescriptionForm::TreeView1DblClick()
{
    const QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return;
    const QString text = node->text(0);
    if (text.indexOf(QLatin1Char(':')) != kCodeLength)
        return;
    const QString code = text.left(kCodeLength);

    CardForm *card = m_cardForm;
    if (card && card->isVisible())
        HandCodeToCardForm(card, code, text);

    if (m_context) {
        const QString parentText = node->parent() ? node->parent()->text(0) : QString();
        const QString hint = parentText + m_data.hintJoin + text;
        QLineEdit *introduction = PageField(*m_context, "tsIntroduse", "edTnVED");
        QLineEdit *remark = PageField(*m_context, "tsRemark", "edTnVedRemark");
        QLineEdit *correction = PageField(*m_context, "tsKorrekt", "edTnVedKorr");
        for (QLineEdit *edit : {introduction, remark, correction}) {
            if (!edit)
                continue;
            edit->setText(code);
            edit->setToolTip(hint);
        }
        PaintRequired(remark, false);
        PaintRequired(correction, false);
    }
    close();
}

void DescriptionForm::HandCodeToCardForm(CardForm *card, const QString &code, const QString &text)
{
    if (auto *headings = qobject_cast<QComboBox *>(card->FieldByRole(nk::FieldRole::TnvedGroup))) {
        // A heading without a number is found by the code it holds.
        const nk::HeadingRules &rules = card->Descriptor().headings;
        const int heading = rules.textHeadings.isEmpty() ? headings->findText(code.left(4), Qt::MatchStartsWith)
                                                         : nk::EntryOfCode(rules, EntriesOf(headings), code);
        if (heading >= 0) {
            // The heading change runs once, below, as a hand-over and not as a choice.
            const QSignalBlocker quiet(headings);
            headings->setCurrentIndex(heading);
        }
    }
    card->cbTnved_GChange();
    if (auto *codes = qobject_cast<QComboBox *>(card->FieldByRole(nk::FieldRole::Tnved10))) {
        // Handed on as if the user chose it: its entry when listed, and the code's own rules follow.
        // An entry of its own words (a reference's node may word the code otherwise) is the
        // first that begins with the code.
        int entry = m_data.codeChoice ? codes->findText(text) : -1;
        if (m_data.codeChoice && entry < 0)
            entry = codes->findText(code + QLatin1Char(':'), Qt::MatchStartsWith);
        if (entry >= 0)
            codes->setCurrentIndex(entry);
        codes->setCurrentText(text);
        codes->setToolTip(text);
        PaintRequired(codes, false);
        if (m_data.codeChoice)
            emit codes->activated(entry);
    }
}

void DescriptionForm::SpeedButton1Click()
{
    close();
}

QString DescriptionForm::TreeText() const
{
    QString text;
    const std::function<void(const QTreeWidgetItem *, int)> write = [&](const QTreeWidgetItem *node, int depth) {
        text += QString(depth, QLatin1Char('\t')) + node->text(0) + QStringLiteral("\r\n");
        for (int i = 0; i < node->childCount(); ++i)
            write(node->child(i), depth + 1);
    };
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        write(TreeView1->topLevelItem(i), 0);
    return text;
}

void DescriptionForm::SpeedButton2Click()
{
    QString name = CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("Текстовый файл (*.txt)|*.txt"),
                                             m_data.saveName);
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".txt");
    // Through a temporary file that takes the name only when whole: a failed write leaves
    // the file that was there as it was.
    const QByteArray bytes = ToCp1251(TreeText());
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        ShowMessage(QStringLiteral("Ошибка создания файла"));
}
