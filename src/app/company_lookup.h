#pragma once
#include "services/suggestion_request.h"
#include "widgets/inn_field.h"

#include <QByteArray>
#include <QString>

// The company name of a findById/party reply: data/name/short_with_opf, or
// full_with_opf when that is blank; empty when the reply can't be read.
QString CompanyNameFromReply(const QByteArray &reply);
