#include "aggregation/sscc_label.h"

#include "labels/core/label_layout.h"
#include "labels/core/label_template.h"
#include "platform/program_dir.h"

#include <QFile>

namespace aggregation {

QString SsccTemplateFile()
{
    return ProgramFile(QStringLiteral("SSCC.fr3"));
}

bool EnsureSsccTemplate(QString &error)
{
    // The layout ships with the program, so nothing is fetched to print an SSCC.
    const QString file = SsccTemplateFile();
    return QFile::exists(file) || labels::SaveLabelTemplate(file, labels::SsccLabelLayout(), error);
}

} // namespace aggregation
