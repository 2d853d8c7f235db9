#pragma once
// What the tests of a wait for another user's lock share: another user's
// program holding brelvo.db (a connection of this process, let go from this
// thread), and the user who gives every wait up.

#include "ApoioPercurso.h"
#include "Conexoes.h"
#include "EsperaBanco.h"
#include "db/Database.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace percurso_teste {

// Each test function in a world of its own, on the real windows: a fresh
// copy of the demo folder and its boxes recorded; after it every window
// goes and the windows' hooks start anew. A test class takes it as a
// second base and calls these from init() and cleanup().
struct CasoNaPasta {
    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<MessageRecorder> rec;

    void iniciaCaso()
    {
        pasta = std::make_unique<PastaTeste>(true, true);
        rec = std::make_unique<MessageRecorder>();
    }
    // The same, logged in as the demo user on its base sheet.
    void iniciaCasoDoDemo()
    {
        iniciaCaso();
        strUsuario = QStringLiteral("DEMO");
        strBaseUsuario = QStringLiteral("206232130");
    }
    void encerraCaso()
    {
        encerraPercurso();
        iniciaPercurso();
        rec.reset();
        pasta.reset();
    }
};

// Another user's program holding the whole file (reads kept out too), from
// its making (or from segura()) until solta().
class OutroUsuario {
public:
    explicit OutroUsuario(const QString &arquivo, bool agora = true)
    {
        m_cn.open(arquivo);
        if (agora)
            segura();
    }
    // Rollback journal: the exclusive lock is taken at once.
    void segura() { m_cn.exec(QStringLiteral("BEGIN EXCLUSIVE")); }
    void solta()
    {
        if (m_cn.isOpen() && m_cn.inTransaction())
            m_cn.exec(QStringLiteral("ROLLBACK"));
    }
    bool segurando() const { return m_cn.inTransaction(); }
    ~OutroUsuario() { solta(); }
    OutroUsuario(const OutroUsuario &) = delete;
    OutroUsuario &operator=(const OutroUsuario &) = delete;

private:
    db::Connection m_cn;
};

// The user who gives every wait up: the box's "Cancelar" clicked as soon
// as a box shows, for the object's life.
class CancelaEsperas {
public:
    CancelaEsperas()
    {
        m_t.setInterval(20);
        QObject::connect(&m_t, &QTimer::timeout, [this] {
            if (QDialog *d = dialogoEsperaBanco())
                if (auto *b = d->findChild<QPushButton *>(QStringLiteral("cmdCancelar"))) {
                    ++vezes;
                    QTest::mouseClick(b, Qt::LeftButton);
                }
        });
        m_t.start();
    }
    int vezes = 0;

private:
    QTimer m_t;
};

// Lets another user's hold go once a step waits for it (the wait's box is
// up), by `solta` (a rollback, or the other program's commit); `soltou`
// says whether the step came to wait.
class SoltaNaEspera {
public:
    explicit SoltaNaEspera(std::function<void()> solta)
    {
        m_t.setInterval(20);
        QObject::connect(&m_t, &QTimer::timeout, [this, solta = std::move(solta)] {
            if (!soltou && dialogoEsperaBanco()) {
                soltou = true;
                solta();
            }
        });
        m_t.start();
    }
    bool soltou = false;

private:
    QTimer m_t;
};

// What a step left queued for after its wait (and windows it closed) runs.
inline void processaAdiados()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline QString toponimia(qint64 aflo)
{
    return cnPrincipal
        .scalar(QStringLiteral("SELECT TOPONIMIA FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"), {aflo})
        ->toString();
}

} // namespace percurso_teste
