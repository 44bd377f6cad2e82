#include "documents/documents_texts.h"

namespace documents {

const QString kDocumentsCaption = QStringLiteral("Внимание");
const QString kSendToGisQuestion = QStringLiteral("Вы уверены, что хотите отправить документ в ГИС МТ?");

} // namespace documents
