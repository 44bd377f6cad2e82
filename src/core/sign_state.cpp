/*
 * Defines the signing state, which starts with empty texts and TokenOk off.
 */
#include "core/sign_state.h"

QString SignData;
QString SignResult;
QString AuthUuid;
QString MchdInn;
bool TokenOk = false;
