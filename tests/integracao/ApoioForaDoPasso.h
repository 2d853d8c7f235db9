#pragma once
// The statements a road of the windows starts outside a part of the user's
// step, as db::observaForaDoPasso reports them: a test of read, then show
// drives a road while one lives and expects none.

#include "AplicacaoDeTeste.h"
#include "db/Database.h"
#include "db/Espera.h"

#include <QFileInfo>
#include <QStringList>

namespace percurso_teste {

// While it lives, every such statement is kept ("file: SQL"); the trace the
// run may have asked for (RASTRO_FORA_DO_PASSO) resumes after it.
class ForaDoPasso {
public:
    ForaDoPasso()
    {
        lista().clear();
        db::observaForaDoPasso(&anota);
    }
    ~ForaDoPasso()
    {
        db::observaForaDoPasso(nullptr);
        aplicacao_teste::rastreiaForaDoPasso();
    }
    ForaDoPasso(const ForaDoPasso &) = delete;
    ForaDoPasso &operator=(const ForaDoPasso &) = delete;

    static QStringList &lista()
    {
        static QStringList l;
        return l;
    }

private:
    static void anota(const db::Connection &cn, const char *sql)
    {
        lista() << QFileInfo(cn.path()).fileName() + QStringLiteral(": ") + QString::fromUtf8(sql).simplified();
    }
};

// The rows a query gives, each as its columns' texts joined by '|': what is
// stored, to compare before and after a step.
inline QStringList linhasGuardadas(db::Connection &cn, const QString &sql)
{
    QStringList l;
    db::Statement st = cn.query(sql);
    while (st.next()) {
        QStringList c;
        for (int i = 0; i < st.columnCount(); ++i)
            c << st.text(i);
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

} // namespace percurso_teste
