#include "Mensagens.h"

#include "db/Database.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

ErroCapturado ErroCapturado::de(const std::exception &e)
{
    if (auto *d = dynamic_cast<const db::DbError *>(&e))
        return {d->code(), d->message()};
    return {-1, QString::fromUtf8(e.what())};
}

namespace {

class BoxSink : public MessageSink {
public:
    MsgResposta mostra(const MsgPedido &p) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(p.titulo);
        box.setText(p.texto);
        switch (p.icone) {
        case MsgIcone::Nenhum: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcone::Informacao: box.setIcon(QMessageBox::Information); break;
        case MsgIcone::Erro: box.setIcon(QMessageBox::Critical); break;
        case MsgIcone::Aviso: box.setIcon(QMessageBox::Warning); break;
        }
        switch (p.botoes) {
        case MsgBotoes::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgBotoes::OkCancelar:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case MsgBotoes::SimNao:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
        }
        if (auto *b = box.button(QMessageBox::Cancel))
            b->setText(QStringLiteral("Cancelar"));
        if (auto *b = box.button(QMessageBox::Yes))
            b->setText(QStringLiteral("Sim"));
        if (auto *b = box.button(QMessageBox::No))
            b->setText(QStringLiteral("Não"));
        switch (box.exec()) {
        case QMessageBox::Ok: return MsgResposta::Ok;
        case QMessageBox::Yes: return MsgResposta::Sim;
        case QMessageBox::No: return MsgResposta::Nao;
        default: return p.botoes == MsgBotoes::SimNao ? MsgResposta::Nao : MsgResposta::Cancelar;
        }
    }
};

BoxSink g_boxSink;
MessageSink *g_sink = &g_boxSink;

} // namespace

MessageSink *setMessageSink(MessageSink *sink)
{
    MessageSink *old = g_sink;
    g_sink = sink ? sink : &g_boxSink;
    return old;
}

MsgResposta MsgCaixa(MsgIcone icone, const QString &titulo, const QString &texto, MsgBotoes botoes)
{
    return g_sink->mostra({icone, botoes, titulo, texto});
}

QString textoSuporte(const ErroCapturado &erro, const QString &frase)
{
    return frase + QStringLiteral("\n\nMensagem para suporte:\nNº: ") + QString::number(erro.numero)
        + QStringLiteral("\nDescrição: ") + erro.descricao;
}

void MsgErroSuporte(const ErroCapturado &erro, const QString &frase)
{
    MsgCaixa(MsgIcone::Erro, kTituloBrelvo, textoSuporte(erro, frase));
}

void MsgErroSuporte(const std::exception &erro, const QString &frase)
{
    MsgErroSuporte(ErroCapturado::de(erro), frase);
}

void MsgInformacao(const QString &mensagem)
{
    MsgCaixa(MsgIcone::Informacao, kTituloBrelvo, mensagem);
}

void MsgErro(const QString &mensagem)
{
    MsgCaixa(MsgIcone::Erro, kTituloBrelvo, mensagem);
}

int MsgConfirma(const QString &pergunta)
{
    return MsgCaixa(MsgIcone::Nenhum, kTituloBrelvo, pergunta, MsgBotoes::OkCancelar) == MsgResposta::Ok ? 1 : 2;
}
