/*
 * Picks Qt's platform plugin from the session environment, and through an object scoped around
 * application start sets QT_QPA_PLATFORM only while that object lives.
 */
#include "PlataformaDaSessao.h"

QByteArray plataformaDaSessao(const QProcessEnvironment &amb)
{
    if (!amb.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return {};
    const bool wayland = amb.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland")
                         || !amb.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    if (wayland && !amb.value(QStringLiteral("DISPLAY")).isEmpty())
        return QByteArrayLiteral("xcb");
    return {};
}

PlataformaDaSessao::PlataformaDaSessao()
{
    const QByteArray p = plataformaDaSessao(QProcessEnvironment::systemEnvironment());
    if (p.isEmpty())
        return;
    // qputenv reports success, so the destructor unsets only a value set here, never the user's
    // own.
    m_escolhida = qputenv("QT_QPA_PLATFORM", p);
}

PlataformaDaSessao::~PlataformaDaSessao()
{
    if (m_escolhida)
        qunsetenv("QT_QPA_PLATFORM");
}
