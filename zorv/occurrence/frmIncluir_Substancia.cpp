/*
 * Edits one substance row of a mineral resource in RM_RECMIN_SUBSTMIN, always read and written
 * under the resource whose code sits in txtCodRecMin, filled from the loaded substance list window
 * or else from the current resource. The substance and importance combos are read whole, together
 * with the resource's rows, and then narrowed by the substance rules to what the row shown, or a
 * new one, may take. This is done when a row is shown and, through a read kept from antesDeEditar
 * to aoEditar, when an edit starts. Deletion is offered, and checked again in the delete itself,
 * by the same rule, where a failed read counts as not allowed.
 */
#include "frmIncluir_Substancia.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RecursoAtual.h"
#include "RegrasSubstancia.h"
#include "Teclado.h"
#include "frmSubstancia.h"
#include "db/Borda.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>
#include <utility>

namespace {

// Shared by the constructor's lookup and by leListas, so the combo is filled and later refilled
// from the same query; kSqlImportancias below is shared the same way.
const QString kSqlSubstancias =
    QStringLiteral("SELECT COD_SUBSTMIN, DES_SUBSTMIN FROM BB_SUBST_MINERAL ORDER BY DES_SUBSTMIN COLLATE PTBR");
const QString kSqlImportancias =
    QStringLiteral("SELECT COD_TPIMPO, DES_TPIMPORTANCIA FROM BB_TIPOSIMPORTANCIA ORDER BY COD_TPIMPO");

const QString kMsgSemSubstancia = QStringLiteral("Não há substância selecionada.");
const QString kMsgIndisponivel = QStringLiteral("Esta função ainda não está disponível nesta versão do aplicativo.");

// Codes of the combo's entries in order; entries whose data is not valid are skipped, so the rules
// only see real codes.
QList<qint64> codigosDe(const QComboBox *c)
{
    QList<qint64> r;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).isValid())
            r << c->itemData(i).toLongLong();
    return r;
}

// The loaded substance list window; reescreveCabecalho checks it for null before reading from it.
frmSubstancia *lista() { return Forms::loaded<frmSubstancia>(); }

} // namespace

frmIncluir_Substancia::frmIncluir_Substancia() : RecordWindowT(QStringLiteral("frmIncluir_Substancia"))
{
    Ficha f;
    f.titulo = QStringLiteral("Cadastrar Substância");
    f.conexao = &cnRecMin;
    f.tabela = QStringLiteral("RM_RECMIN_SUBSTMIN");
    f.chave = QStringLiteral("COD_RECMIN_SUBSTMIN");
    // A row is read and changed only under the resource it belongs to.
    f.colunaDono = QStringLiteral("COD_REC_MIN");
    // Evaluated at each use, so the owner follows whatever the header box holds at that moment.
    f.dono = [this] { return db::Value(recurso()); };
    f.cabecalhoAfloramentoAtual = false;
    f.pai = paiChamado(QStringLiteral("frmSubstancia"));
    // Each substance and each importance once per resource.
    f.unicos = {{{QStringLiteral("COD_REC_MIN"), QStringLiteral("COD_SUBSTMIN")}, QStringLiteral("esta substância"),
                 QStringLiteral("este recurso")},
                {{QStringLiteral("COD_REC_MIN"), QStringLiteral("COD_TPIMPO")},
                 QStringLiteral("uma substância com esta importância"), QStringLiteral("este recurso")}};
    declara(f);
    cmdAdd->setToolTip(QStringLiteral("Incluir Nova Substância"));
    cmdEdit->setToolTip(QStringLiteral("Alterar Substância"));
    cmdDelete->setToolTip(QStringLiteral("Excluir Substância"));
    cmdComplementos = botaoExtra(QStringLiteral("cmdComplementos"), QStringLiteral("Complementos"),
                                 QStringLiteral("Incluir Complementos da Substância"));
    db::liga(cmdComplementos, &QPushButton::clicked, this, &frmIncluir_Substancia::Complementos);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QFormLayout *cab = quadro(this, QStringLiteral(" Recurso "));
    txtCodRecMin = caixaCabecalho(this, QStringLiteral("txtCodRecMin"));
    cab->addRow(QStringLiteral("Cod Rec Min:"), txtCodRecMin);
    corpo()->addWidget(cab->parentWidget());

    QFormLayout *l = quadro(this, QStringLiteral(" Substância  "));
    txtCodSubst = caixaCabecalho(this, QStringLiteral("txtCodSubst"));
    cbSubstancia = new LookupCombo(QStringLiteral("cbSubstancia"), LookupCombo::Digitavel, this);
    cbTipoGenetico = new LookupCombo(QStringLiteral("cbTipoGenetico"), LookupCombo::Lista, this);
    cbImportancia = new LookupCombo(QStringLiteral("cbImportancia"), LookupCombo::Lista, this);
    cbMetGeocron = new LookupCombo(QStringLiteral("cbMetGeocron"), LookupCombo::Lista, this);
    for (LookupCombo *c : {cbSubstancia, cbTipoGenetico, cbImportancia, cbMetGeocron})
        c->setMinimumWidth(tw(3500));
    txtIdaMin = caixaTexto(this, QStringLiteral("txtIdaMin"));
    txtIdaMin->setMaximumWidth(tw(1500));
    filtraDecimal(txtIdaMin); // read by the decimal rule
    lblUnidadeIdade = new QLabel(QStringLiteral("m.a."), this);
    l->addRow(QStringLiteral("Cod Substância:"), txtCodSubst);
    l->addRow(QStringLiteral("Substância*:"), cbSubstancia);
    l->addRow(QStringLiteral("Tipo Genético*:"), cbTipoGenetico);
    l->addRow(QStringLiteral("Importância*:"), cbImportancia);
    l->addRow(QStringLiteral("Método Geocron.:"), cbMetGeocron);
    l->addRow(QStringLiteral("Idade Mineraliz.:"), comUnidade(this, txtIdaMin, lblUnidadeIdade));
    corpo()->addWidget(l->parentWidget());
    chaveEm(txtCodSubst);

    // Checks in this order: the age first, then the three mandatory lists.
    texto(txtIdaMin, QString()).rotulo(lblUnidadeIdade).regra([this] { return confereIdade(); });
    lookup(cbSubstancia, QStringLiteral("COD_SUBSTMIN"), kSqlSubstancias, false)
        .obrigatorio(QStringLiteral("SUBSTÂNCIA"));
    lookup(cbTipoGenetico, QStringLiteral("COD_TP_GENETICO"),
           QStringLiteral("SELECT COD_TP_GENETICO, DES_TIPO_GENETICO FROM BB_TIPO_GENETICO "
                          "ORDER BY DES_TIPO_GENETICO COLLATE PTBR"),
           false)
        .obrigatorio(QStringLiteral("TIPO GENÉTICO"));
    lookup(cbImportancia, QStringLiteral("COD_TPIMPO"), kSqlImportancias, false)
        .obrigatorio(QStringLiteral("IMPORTÂNCIA"));
    lookup(cbMetGeocron, QStringLiteral("COD_METODO_GEOCRON"),
           QStringLiteral("SELECT COD_METODO_GEOCRON, DES_METODO_GEOCRON FROM BB_METODO_GEOCRON "
                          "ORDER BY DES_METODO_GEOCRON COLLATE PTBR"),
           true);
    // The age is stored as a number read by the Brazilian rule ("2,5").
    valor(QStringLiteral("IDA_MINERALIZACAO"), [this] {
        // An age that lerDecimal cannot read, an empty box included, is written as null.
        const auto v = lerDecimal(txtIdaMin->text());
        return v ? db::Value(*v) : db::Value();
    });
    // Marked soNaInclusao, so the resource code is written with a new row only.
    valor(QStringLiteral("COD_REC_MIN"), [this] { return db::Value(recurso()); }).soNaInclusao();
}

// Empty or non-numeric text converts to 0 by QString::toLongLong.
qint64 frmIncluir_Substancia::recurso() const { return txtCodRecMin->text().trimmed().toLongLong(); }

void frmIncluir_Substancia::Form_Load()
{
    // The list writes the resource into the box only after this load; the
    // lists of the load step need it already.
    reescreveCabecalho();
    RecordWindow::Form_Load();
}

void frmIncluir_Substancia::reescreveCabecalho()
{
    // The list window's box is preferred while it is loaded; otherwise the current resource's code
    // is written, e.g. code 42 shows as "42".
    if (frmSubstancia *l = lista())
        txtCodRecMin->setText(l->txtCodRecMin->text());
    else
        txtCodRecMin->setText(QString::number(recursoAtual().cod));
}

bool frmIncluir_Substancia::confereIdade()
{
    const QString t = txtIdaMin->text();
    // An empty box is accepted; only text present that lerDecimal cannot read is refused, while
    // "2,5" passes.
    if (t.trimmed().isEmpty() || lerDecimal(t))
        return true;
    // Cleared before the refusal so the unreadable text does not stay in the box.
    txtIdaMin->clear();
    return recusa(txtIdaMin, frase::numerico);
}

frmIncluir_Substancia::Listas frmIncluir_Substancia::leListas() const
{
    Listas l;
    // A failed read throws here; since nothing is applied until aplicaListas, the callers' catch
    // leaves the combos as they were.
    l.linhas = substancia::linhasDoRecurso(cnRecMin, recurso());
    l.substancias = LookupCombo::le(cnRecMin, kSqlSubstancias, false);
    l.importancias = LookupCombo::le(cnRecMin, kSqlImportancias, false);
    return l;
}

void frmIncluir_Substancia::aplicaListas(const Listas &l)
{
    // Each combo's choice is noted before its entries are replaced, so a choice that survives the
    // pruning is selected again.
    const bool subEscolhida = cbSubstancia->escolhido(), impEscolhida = cbImportancia->escolhido();
    const qint64 sub = cbSubstancia->codigo(), imp = cbImportancia->codigo();
    // The row shown is passed so its own substance and importance stay allowed; a new row or no
    // record gives 0, e.g. pk 17 on a record passes 17, pk 17 at eof passes 0.
    const qint64 mostrada = pk > 0 && !rsT.eof() ? pk : 0;
    cbSubstancia->aplica(l.substancias);
    // The combo is first refilled with every substance and then cut down to the codes the rule
    // permits for the resource's rows.
    substancia::podaCombo(cbSubstancia, substancia::substanciasPermitidas(codigosDe(cbSubstancia), l.linhas, mostrada));
    cbImportancia->aplica(l.importancias);
    substancia::podaCombo(cbImportancia, substancia::importanciasPermitidas(codigosDe(cbImportancia), l.linhas, mostrada));
    if (subEscolhida)
        SelecionaCombo(cbSubstancia, sub);
    if (impEscolhida)
        SelecionaCombo(cbImportancia, imp);
}

void frmIncluir_Substancia::ajustaListas()
{
    // Read whole before any list changes: a read given up leaves them as
    // they were.
    leEMostra([this] { return leListas(); }, [this](const Listas &l) { aplicaListas(l); },
              [this](const std::exception &e) { ficha().combos.mostra(e); });
}

void frmIncluir_Substancia::aoMostrar()
{
    // The lists as the row shown may have them, then its values in them.
    cbSubstancia->setCurrentIndex(-1);
    cbImportancia->setCurrentIndex(-1);
    // The selections are cleared first so aplicaListas keeps no choice from the previous row; the
    // stored codes are selected only after the pruning.
    ajustaListas();
    // A null column leaves the combo empty, as cleared above.
    if (!rsT.isNull(QStringLiteral("COD_SUBSTMIN")))
        SelecionaCombo(cbSubstancia, rsT.valor(QStringLiteral("COD_SUBSTMIN")).toLongLong());
    if (!rsT.isNull(QStringLiteral("COD_TPIMPO")))
        SelecionaCombo(cbImportancia, rsT.valor(QStringLiteral("COD_TPIMPO")).toLongLong());
    const db::Value idade = rsT.valor(QStringLiteral("IDA_MINERALIZACAO"));
    if (!idade.isNull()) {
        bool ok = false;
        const double v = idade.toDouble(&ok);
        // A value that reads as a number is formatted by the decimal rule; otherwise its text is
        // converted for display as it stands.
        txtIdaMin->setText(ok ? formataDecimal(v) : decimalParaTela(idade.toString()));
    }
}

ListWindow *frmIncluir_Substancia::vizinha() const { return lista(); }

void frmIncluir_Substancia::antesDeEditar(bool)
{
    // The resource's rows and the lists, read with the switch of mode:
    // given up, the window stays as it was.
    m_listasLidas.reset();
    try {
        m_listasLidas = leListas();
    } catch (const std::exception &e) {
        ficha().combos.mostra(e);
    }
}

void frmIncluir_Substancia::aoEditar(bool novo)
{
    // A new row: the resource's substances and importances are taken.
    const std::optional<Listas> listas = std::exchange(m_listasLidas, std::nullopt);
    // Taken out with exchange so each read is applied once; when the read failed, the combos stay
    // as they were.
    if (listas)
        aplicaListas(*listas);
    // The substance combo is typable, so its edit text is also cleared, or typed text would stay
    // in the new row.
    if (novo) {
        cbSubstancia->setCurrentIndex(-1);
        cbSubstancia->setEditText(QString());
        cbImportancia->setCurrentIndex(-1);
    }
}

void frmIncluir_Substancia::aoCarregar()
{
    // Loading a stored row switches no mode: "A&pagar" as the row allows.
    if (!emEdicao())
        cmdDelete->setEnabled(podeApagar());
}

std::optional<bool> frmIncluir_Substancia::leSePodeApagar(const AoFalhar &falhou) const
{
    // No stored row on screen means nothing to delete, so false comes back without reading the
    // database.
    if (pk < 1 || rsT.eof())
        return false;
    // The key is captured by value so the read judges the row that was shown when it started.
    const qint64 linha = pk;
    // A failed read goes to falhou and yields nullopt instead of an answer.
    return leOuDesiste([this, linha] { return substancia::podeExcluir(substancia::linhasDoRecurso(cnRecMin, recurso()), linha); },
                       falhou, std::nullopt);
}

// Failed, it cannot tell: not offered.
bool frmIncluir_Substancia::podeApagar() const { return leSePodeApagar([](const std::exception &) {}).value_or(false); }

bool frmIncluir_Substancia::confereExclusao()
{
    // The button may be bypassed; the rule holds in the delete itself, and
    // before its question. Given up, nothing is asked nor told; failed, the
    // failure is told, not the rule.
    const std::optional<bool> pode = leSePodeApagar(contaFalha(frase::exclusao));
    // Nullopt returns false with nothing more said here, true returns true, and only false falls
    // through to the rule's message.
    if (!pode || *pode)
        return pode.value_or(false);
    MsgInformacao(substancia::kMsgNaoExclui);
    return false;
}

void frmIncluir_Substancia::Complementos()
{
    // A new or absent row has no key yet, so there is nothing to complement.
    if (pk <= 0) {
        MsgInformacao(kMsgSemSubstancia);
        return;
    }
    // Taken from the resource hooks; when none is set, the user is told the function is not
    // available.
    if (const auto &abre = ganchosRecurso().abreComplementosSubstancia)
        abre();
    else
        MsgInformacao(kMsgIndisponivel);
}
