#include "ComandoDeEscrita.h"

#include "EsperaBanco.h"
#include "db/Espera.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

PassoDoUsuario::Tipo tipoDoPasso(TipoDeEscrita tipo)
{
    return tipo == TipoDeEscrita::Exportacao ? PassoDoUsuario::Tipo::Exportacao : PassoDoUsuario::Tipo::Gravacao;
}

} // namespace

Escrita escreveNoPasso(const std::function<void()> &parte, TipoDeEscrita tipo)
{
    // Inside another step's wait no step opens: it would count as a part
    // of the step that waits, and tell that step's end as a write.
    if (esperaEmCurso())
        return Escrita::NaoFeita;
    ComandoDeEscrita comando(tipo);
    return comando.escreve(parte);
}

bool escreveSeLivre(const std::function<void()> &parte) { return semEsperar(parte); }

ComandoDeEscrita::ComandoDeEscrita(TipoDeEscrita tipo)
    : m_tipo(tipo), m_passo(std::make_unique<PassoDoUsuario>(tipoDoPasso(tipo)))
{
}

ComandoDeEscrita::~ComandoDeEscrita() = default;

Escrita ComandoDeEscrita::escreve(const std::function<void()> &parte)
{
    if (repete(parte, tipoDoPasso(m_tipo)))
        return Escrita::Feita;
    // Told while the step lives: at its end it forgets its give-up.
    return m_passo->desistiu() ? Escrita::Desistida : Escrita::NaoFeita;
}

void ComandoDeEscrita::repinta()
{
    const db::DentroDaEspera semEsperar;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
