#pragma once
#include <QHash>
#include <QString>

namespace nk {
struct CardDescriptor;
} // namespace nk

// The toys card check's own tests of the editor's values (by control name).
namespace toys {

// A mixed material ("КОМБИНИРОВАННЫЙ") needs its composition.
bool CompositionGiven(const nk::CardDescriptor &d, const QHash<QString, QString> &values);
// The OKPD2 text at least 9 characters with "." as its 3rd, 6th and 9th.
bool OkpdTextShaped(const QString &okpd);
// Some permit document or the refusal letter is filled in.
bool PermitsGiven(const QHash<QString, QString> &values);
bool PermitsGivenStep(const nk::CardDescriptor &d, const QHash<QString, QString> &values);
// The question asked when none is.
QString NoPermitsQuestion();
// The refusal letter the question's OK writes.
QString LeftoversReason();

} // namespace toys
