#pragma once
#include <QString>

// What the windows say when a service does not answer. Several windows show the same
// wording, so each stands once here; the wordings that differ stay apart.
inline const QString kTrueApiNoAnswer = QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет");
inline const QString kTrueApiUnreachable = QStringLiteral("Сервер Честного знака не доступен или отсутствует интернет");
inline const QString kTrueApiQuotedUnreachable =
    QStringLiteral("Сервер \"Честного знака\" не доступен или отсутствует интернет");
inline const QString kStationUnreachable =
    QStringLiteral("Станция управления заказами не доступна или отсутствует интернет");
inline const QString kStationTryLater = QStringLiteral("Станция управления заказами не доступна. Попробуйте позже");
inline const QString kNoDynamicToken = QStringLiteral("Не удалось получить динамический токен. Попробуйте позже");
inline const QString kNoSuzDynamicToken =
    QStringLiteral("Не удалось получить динамический токен СУЗ, попробуйте позже");
// A request that needs the national system's token, and none is held: the user is sent to
// "Настроить обмен с ГИС МТ".
inline const QString kSetUpExchange = QStringLiteral("ОШИБКА! Настройте обмен с ГИС МТ и попробуйте снова");
