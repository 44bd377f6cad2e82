#include "documents/documents_texts.h"

namespace documents {

const QString kDocumentsCaption = QStringLiteral("Внимание");

} // namespace documents
