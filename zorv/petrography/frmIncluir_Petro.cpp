#include "frmIncluir_Petro.h"

#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "FichaPetrografia.h"
#include "GanchosRocha.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasLamina.h"
#include "frmClasPetro.h"
#include "frmIncluir_Meso.h"
#include "db/Borda.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kSemAmostra = QStringLiteral("Não há amostra selecionada.");
}

frmIncluir_Petro::frmIncluir_Petro() : RecordWindowT(QStringLiteral("frmIncluir_Petro"))
{
    Ficha f = fichaPetrografia(QStringLiteral("Análise Petrográfica"), QStringLiteral("PET_CADASTRO"),
                               QStringLiteral("COD_AMOSTRA"));
    f.fraseExibicao = QStringLiteral("Ocorreu um erro na exibicao da tela ");
    // One register row per sample; the sample lives in the main database.
    f.umPorPai = {QStringLiteral("COD_AMOSTRA"), QStringLiteral("o registro petrográfico"),
                  QStringLiteral("esta amostra")};
    f.paiEmOutroBanco = {&cnPrincipal, QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP"),
                         [this] { return cbAmColetada->valor(); }, QStringLiteral("a amostra")};
    declara(f);
    cmdAdd->setToolTip(QStringLiteral("Incluir"));
    cmdEdit->setToolTip(QStringLiteral("Alterar "));
    cmdDelete->setToolTip(QStringLiteral("Excluir"));
    cmdMesoscopia = botaoExtra(QStringLiteral("cmdMesoscopia"), QStringLiteral("&Mesoscopia"),
                               QStringLiteral("Mesoscopia da Amostra"));
    cmdClasPetro = botaoExtra(QStringLiteral("cmdClasPetro"), QStringLiteral("&Microscopia"),
                              QStringLiteral("Descrição Petrográfica"));
    db::liga(cmdMesoscopia, &QPushButton::clicked, this, &frmIncluir_Petro::Mesoscopia);
    db::liga(cmdClasPetro, &QPushButton::clicked, this, &frmIncluir_Petro::Microscopia);

    QGroupBox *caixa = nullptr;
    QFormLayout *l = quadro(this, QStringLiteral("  Análise petrográfica"), &caixa);
    QFont negrito = caixa->font();
    negrito.setBold(true);
    negrito.setPointSize(12);
    caixa->setFont(negrito);
    txtCodAflo = caixaTexto(this, QStringLiteral("txtCodAflo"), 10);
    txtCodRocha = caixaTexto(this, QStringLiteral("txtCodRocha"), 50);
    txtCodBase = caixaTexto(this, QStringLiteral("txtCodBase"));
    for (QLineEdit *t : {txtCodAflo, txtCodRocha, txtCodBase}) {
        t->setEnabled(false);
        t->setFont(font());
    }
    txtCodBase->hide();
    cbAmColetada = new LookupCombo(QStringLiteral("cbAmColetada"), LookupCombo::Lista, this);
    cbAmColetada->setMinimumWidth(tw(3600));
    cbAmColetada->setFont(font());
    l->addRow(QStringLiteral("Cód. afloramento"), txtCodAflo);
    l->addRow(QStringLiteral("Cód. rocha"), txtCodRocha);
    l->addRow(QStringLiteral("Amostras Coletadas"), cbAmColetada);
    for (int i = 0; i < l->rowCount(); ++i)
        if (QLayoutItem *r = l->itemAt(i, QFormLayout::LabelRole))
            if (r->widget())
                r->widget()->setFont(font());
    corpo()->addWidget(caixa);
    corpo()->addWidget(txtCodBase);

    // The rock's rock samples, by field number; the entry shows the rock's name.
    lookup(cbAmColetada, QStringLiteral("COD_AMOSTRA"),
           QStringLiteral("SELECT a.COD_AMOSTRA_TEMP, a.NUM_CAMPO_AMOSTRA, c.DESC_ROCHA "
                          "FROM BV_AMOSTRAS_COLETADAS a JOIN BV_ROCHAS b ON a.COD_ROCHA_TEMP = b.COD_ROCHA_TEMP "
                          "JOIN BB_TIPOS_ROCHA c ON b.COD_TIPO_ROCHA = c.COD_ROCHA "
                          "WHERE a.COD_TIPO_AMOSTRA = 9 AND a.COD_ROCHA_TEMP = ?1 ORDER BY a.NUM_CAMPO_AMOSTRA"),
           false, &cnPrincipal)
        .parametros([this] { return db::Params{m_rocha}; })
        .textoEntrada([](const db::Statement &st) {
            return st.text(1) + QStringLiteral(" (") + st.text(2) + QLatin1Char(')');
        })
        .regra([this] {
            return cbAmColetada->escolhido() ? true
                                             : recusa(cbAmColetada, QStringLiteral("É necessário escolher um ítem."));
        })
        .soNaInclusao();
    valor(QStringLiteral("COD_AFLORAMENTO"), [this] {
        return txtCodAflo->text().trimmed().isEmpty() ? db::Value() : db::Value(txtCodAflo->text().toLongLong());
    }).soNaInclusao();
    // An outcrop without a sheet code is registered all the same, with none.
    valor(QStringLiteral("COD_FOLHA"), [this] {
        return m_folha.isEmpty() ? db::Value() : db::Value(m_folha.toLongLong());
    }).soNaInclusao();
    valor(QStringLiteral("COD_ROCHA"), [this] { return db::Value(m_rocha); }).soNaInclusao();
    // The chosen sample's number as stored now (its outcrop may have been
    // renumbered since the list was filled); the entry's only when the
    // sample is not found.
    composto(QStringLiteral("NUM_CAMPO_AMOSTRA"),
             {daColuna({cbAmColetada}, QStringLiteral("COD_AMOSTRA"), [this] { return cbAmColetada->valor(); })},
             [this](const QList<db::Value> &v) {
                 const auto n = cnPrincipal.scalar(
                     QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"),
                     {v.value(0)});
                 return n && !n->isNull() ? *n : db::Value(numeroAmostraDaEntrada(cbAmColetada->currentText()));
             });

    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmIncluir_Petro::abre(const QString &codAfloramento, const QString &codRocha)
{
    s_afloramento = codAfloramento;
    s_rocha = codRocha;
    pk = -1;
    Forms::get<frmIncluir_Petro>().mostra();
}

void frmIncluir_Petro::Form_Load()
{
    m_rocha = s_rocha.trimmed().toLongLong();
    txtCodAflo->setText(s_afloramento);
    txtCodRocha->setText(s_rocha);
    // Given up, the load ends: the window is not shown. Failed, the sheet
    // stays as it was.
    const std::optional<QString> folha = leOuDesiste(
        [aflo = s_afloramento.trimmed().toLongLong()] { return folhaDoAfloramento(cnPrincipal, aflo); },
        contaFalha(frase::cargaDados), m_folha);
    if (!folha)
        return;
    m_folha = *folha;
    txtCodBase->setText(m_folha);
    RecordWindowT::Form_Load();
    if (pk > 0)
        cmdAdd->hide();
}

void frmIncluir_Petro::reescreveCabecalho()
{
    // A new entry belongs to the rock the register was opened for.
    if (acaoAtual() == 1) {
        txtCodAflo->setText(s_afloramento);
        txtCodRocha->setText(s_rocha);
    }
}

void frmIncluir_Petro::aoMostrar()
{
    if (!rsT.isNull(QStringLiteral("COD_AFLORAMENTO")))
        txtCodAflo->setText(rsT.valor(QStringLiteral("COD_AFLORAMENTO")).toString());
    if (!rsT.isNull(QStringLiteral("COD_ROCHA")))
        txtCodRocha->setText(rsT.valor(QStringLiteral("COD_ROCHA")).toString());
}

void frmIncluir_Petro::aoNovo()
{
    // The rock's samples registered as the entry begins: one of them chosen
    // is rewritten; one registered after this moment is another user's.
    m_registradas.clear();
    QList<qint64> amostras;
    for (int i = 0; i < cbAmColetada->count(); ++i)
        if (const QVariant cod = cbAmColetada->itemData(i); cod.isValid())
            amostras << cod.toLongLong();
    // Given up or failed, unknown: a sample found registered at the save
    // counts as another user's.
    m_registradas = leOuDesiste(
                        [&amostras] {
                            QSet<qint64> r;
                            for (const qint64 cod : amostras)
                                if (cnPetrografia.scalar(
                                        QStringLiteral("SELECT 1 FROM PET_CADASTRO WHERE COD_AMOSTRA = ?1"), {cod}))
                                    r.insert(cod);
                            return r;
                        },
                        [](const std::exception &) {}, std::nullopt)
                        .value_or(QSet<qint64>{});
}

bool frmIncluir_Petro::verificaRegistro()
{
    // A sample registered already is updated, never registered twice; a
    // sample not registered yet is registered, whatever the mode. A sample
    // another user registered since this entry began is neither: the save
    // refuses it (one row per sample).
    try {
        const qint64 amostra = cbAmColetada->codigo();
        const auto v = cnPetrografia.scalar(
            QStringLiteral("SELECT COD_AMOSTRA FROM PET_CADASTRO WHERE COD_AMOSTRA = ?1"), {amostra});
        if (v && !v->isNull() && !(acao == 1 && !m_registradas.contains(amostra))) {
            acao = 2;
            pk = v->toLongLong();
        } else {
            acao = 1;
        }
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::inclusao);
        return false;
    }
    return true;
}

bool frmIncluir_Petro::Confirmar()
{
    if (!RecordWindowT::Confirmar())
        return false;
    // A registered sample stays on show: the entry is done.
    cmdAdd->hide();
    cmdEdit->hide();
    cmdDelete->hide();
    return true;
}

void frmIncluir_Petro::Mesoscopia()
{
    if (pk <= 0) {
        MsgInformacao(kSemAmostra);
        return;
    }
    Forms::get<frmIncluir_Meso>().mostra();
    hide();
}

void frmIncluir_Petro::Microscopia()
{
    if (pk <= 0) {
        MsgInformacao(kSemAmostra);
        return;
    }
    Forms::get<frmClasPetro>().mostraAoLado(this);
}

void frmIncluir_Petro::aoDescarregar()
{
    // The mesoscopy and the thin-section register, whose parent this is,
    // have gone already (each asked first, as Form::unload does).
    // The rock it was opened for, whatever the boxes show now.
    if (ganchosRocha().voltaParaRocha)
        ganchosRocha().voltaParaRocha(m_rocha);
}
