/*
 * A record window over PET_CADASTRO_LAMINA. Its rows belong to the sample chosen in
 * frmIncluir_Petro, read through that window's static pk and checked against the main database.
 * The stored field number is composed at save time from a base read in the main database plus the
 * letter box. The laboratory number is split over three boxes that are checked on focus loss, when
 * typed full, and again by Confirmar. Novo reads the base before the inherited step, so the header
 * is rewritten without a second read. laminaAtual exposes what is shown to the microscopy.
 */
#include "frmClasPetro.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "FichaPetrografia.h"
#include "GanchosPetrografia.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasLamina.h"
#include "SessaoUsuario.h"
#include "Teclado.h"
#include "frmIncluir_Petro.h"
#include "db/Borda.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

frmClasPetro::frmClasPetro() : RecordWindowT(QStringLiteral("frmClasPetro"))
{
    Ficha f = fichaPetrografia(QStringLiteral("Análise Petrográfica             Microscopia"),
                               QStringLiteral("PET_CADASTRO_LAMINA"), QStringLiteral("COD_LAMINA"));
    // Rows hang under the sample register. A sample key of 0 or below is handed to the parent
    // check as a null value.
    f.pai = paiDe<frmIncluir_Petro>();
    // The section's sample lives in the main database.
    f.paiEmOutroBanco = {&cnPrincipal, QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP"),
                         [this] { return amostra() > 0 ? db::Value(amostra()) : db::Value(); },
                         QStringLiteral("a amostra")};
    declara(f);
    cmdAdd->setToolTip(QStringLiteral("Incluir"));
    cmdEdit->setToolTip(QStringLiteral("Alterar "));
    cmdDelete->setToolTip(QStringLiteral("Excluir"));
    // A click keeps the focus in the box being left, so "&Confirmar" runs
    // that box's check itself; Tab still reaches the button.
    cmdSalvar->setFocusPolicy(Qt::TabFocus);
    cmdMicroscopia = botaoExtra(QStringLiteral("cmdMicroscopia"), QStringLiteral("&Descrição Microscopica"),
                                QStringLiteral("Microscopia da Lâmina"));
    db::liga(cmdMicroscopia, &QPushButton::clicked, this, &frmClasPetro::DescricaoMicroscopica);

    QGridLayout *g = nullptr;
    QGroupBox *caixa = grupo(this, QStringLiteral(" Cadastro da Lamina"), &g);
    // The lengths 3, 3 and 1 mirror the parts of AAA001A.
    txtNumLabLam_Char = caixaTexto(this, QStringLiteral("txtNumLabLam_Char"), 3);
    txtNumLabLam_Num = caixaTexto(this, QStringLiteral("txtNumLabLam_Num"), 3);
    txtLetraNumLab = caixaTexto(this, QStringLiteral("txtLetraNumLab"), 1);
    txtNumCampoLam = caixaTexto(this, QStringLiteral("txtNumCampoLam"), 16);
    txtLetra1 = caixaTexto(this, QStringLiteral("txtLetra1"), 1);
    txtCodAmostra = caixaTexto(this, QStringLiteral("txtCodAmostra"), 11);
    txtTCodLamina = caixaTexto(this, QStringLiteral("txtTCodLamina"));
    // The sample code and the key box stay off screen. The key box is the one handed to chaveEm
    // below.
    txtCodAmostra->hide();
    txtTCodLamina->hide();
    txtTCodLamina->setReadOnly(true);
    // The base is never typed. reescreveCabecalho writes it from stored data.
    txtNumCampoLam->setEnabled(false);
    for (QLineEdit *t : {txtNumLabLam_Char, txtNumLabLam_Num, txtLetraNumLab, txtLetra1})
        t->setFixedWidth(tw(t == txtLetraNumLab || t == txtLetra1 ? 400 : 600));
    txtNumCampoLam->setFixedWidth(tw(2200));
    preparaCaixaFiltrada(txtLetra1);

    // Each row packs its widgets to the left and ends with an example label and a stretch, so the
    // boxes keep their fixed widths.
    auto linha = [this](std::initializer_list<QWidget *> ws, const QString &exemplo) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *x : ws)
            h->addWidget(x);
        h->addWidget(rotulo(this, exemplo));
        h->addStretch();
        return w;
    };
    par(g, 0, 0, this, QStringLiteral("Nº de laboratório"),
        linha({txtNumLabLam_Char, rotulo(this, QStringLiteral("-")), txtNumLabLam_Num, txtLetraNumLab},
              QStringLiteral("Ex.: AAA001A")));
    par(g, 2, 0, this, QStringLiteral("Nº de campo*"),
        linha({txtNumCampoLam, rotulo(this, QStringLiteral("-")), txtLetra1}, QStringLiteral("Ex.: 1523-AR-R-0001-A")));
    cbNPetrografo = new LookupCombo(QStringLiteral("cbNPetrografo"), LookupCombo::Digitavel, this);
    cbTSecao = new LookupCombo(QStringLiteral("cbTSecao"), LookupCombo::Lista, this);
    cbArmSecao = new LookupCombo(QStringLiteral("cbArmSecao"), LookupCombo::Lista, this);
    for (LookupCombo *c : {cbNPetrografo, cbTSecao, cbArmSecao})
        c->setMinimumWidth(tw(4200));
    par(g, 4, 0, this, QStringLiteral("Nome do petrógrafo*"), cbNPetrografo);
    par(g, 6, 0, this, QStringLiteral("Tipo de seção*"), cbTSecao);
    par(g, 8, 0, this, QStringLiteral("Local de armazenamento da  Seção*"), cbArmSecao);
    txtNotas = new QPlainTextEdit(this);
    txtNotas->setObjectName(QStringLiteral("txtNotas"));
    txtNotas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotas->setFixedHeight(tw(1200));
    par(g, 10, 0, this, QStringLiteral("Notas"), txtNotas);
    // Only the group's title should be bold at 12 points. Qt passes a widget's font down to its
    // children, so each child is given the window font back.
    QFont negrito = caixa->font();
    negrito.setBold(true);
    negrito.setPointSize(12);
    caixa->setFont(negrito);
    for (QWidget *w : caixa->findChildren<QWidget *>())
        w->setFont(font());
    corpo()->addWidget(caixa);
    corpo()->addWidget(txtCodAmostra);
    corpo()->addWidget(txtTCodLamina);
    chaveEm(txtTCodLamina);

    // All four boxes pass through eventFilter. The three lab boxes need it for the focus-out
    // check, and txtLetra1 for its key filter.
    for (QLineEdit *t : {txtNumLabLam_Char, txtNumLabLam_Num, txtLetraNumLab, txtLetra1})
        t->installEventFilter(this);
    // Only the two three-character parts jump ahead when full, because the single lab letter is
    // the last part.
    for (QLineEdit *t : {txtNumLabLam_Char, txtNumLabLam_Num})
        db::liga(t, &QLineEdit::textEdited, this, [this, t] { caixaLabPreenchida(t); });

    // Checked in this order at the save.
    lookup(cbNPetrografo, QStringLiteral("NM_PETROGRAFO"),
           QStringLiteral("SELECT COD_PETROGRAFO, DES_PETROGRAFO FROM PET_BB_PETROGRAFO ORDER BY DES_PETROGRAFO COLLATE PTBR"),
           false)
        .obrigatorio(QStringLiteral("NOME DO PETRÓGRAFO"));
    lookup(cbTSecao, QStringLiteral("COD_TP_SECAO"),
           QStringLiteral("SELECT COD_TP_SECAO, DES_TP_SECAO FROM BB_TIPO_SECAO ORDER BY DES_TP_SECAO COLLATE PTBR"), false)
        .obrigatorio(QStringLiteral("TIPO DE SEÇÃO"));
    lookup(cbArmSecao, QStringLiteral("COD_ARM_SECAO"),
           QStringLiteral("SELECT COD, SUREG FROM BB_SUREG ORDER BY SUREG COLLATE PTBR"), false)
        .obrigatorio(QStringLiteral("LOCAL DE ARMAZENAMENTO DA SEÇÃO"));
    // The laboratory number is shown by fixed positions and stored joined.
    texto(txtNumLabLam_Char, QString());
    texto(txtNumLabLam_Num, QString());
    texto(txtLetraNumLab, QString());
    // The parts are joined with no separator: "ABC", "007" and "B" store "ABC007B". aoMostrar
    // splits this back at 0, 3 and 6. An empty letter stores six characters.
    valor(QStringLiteral("NUM_LAB_LAMINA"), [this] {
        return db::Value(txtNumLabLam_Char->text() + txtNumLabLam_Num->text() + txtLetraNumLab->text());
    });
    texto(txtLetra1, QString());
    // The sample's outcrop and cost centre as stored now, and the letter.
    InsumoComposto letra = daColuna({txtLetra1}, QString(), [this] { return db::Value(txtLetra1->text()); });
    // The stored letter is everything from index 15: "1523-AR-R-0001-A".mid(15) is "A", and a
    // 14-character number gives empty text.
    letra.gravado = [](db::Connection &, const LinhaLida &agora) {
        return db::Value(agora.valor(QStringLiteral("NUM_CAMPO_LAMINA")).toString().mid(15));
    };
    letra.legenda = QStringLiteral("Nº de campo");
    // The base comes from the parent step and the letter from the box, and numeroCampoCompleto
    // joins them. An empty base therefore stores an empty number, even with a letter.
    composto(QStringLiteral("NUM_CAMPO_LAMINA"),
             {doPai([this] {
                  // The sample and the outcrop's number the window names
                  // when the user confirms; the base read under the save's lock.
                  return [amostra = amostra(), centro = strCentroCusto, numero = numeroDoAfloramento()](db::Connection &) {
                      // The connection handed in is not used. The base is read from cnPrincipal
                      // with the values captured at confirm time.
                      return db::Value(baseLaminaGravada(cnPrincipal, amostra, centro, numero));
                  };
              }),
              letra},
             [](const QList<db::Value> &v) { return db::Value(numeroCampoCompleto(v[0].toString(), v[1].toString())); })
        .chamado(letra.legenda);
    texto(txtNotas, QStringLiteral("DES_NOTAS")).vazioComoTexto();
    // The sample is the window's context: written once, never changed.
    valor(QStringLiteral("COD_AMOSTRA"), [this] { return db::Value(amostra()); }).soNaInclusao();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Shared state: the sample is whatever frmIncluir_Petro holds in its static pk, so it follows that
// window whenever it changes sample.
qint64 frmClasPetro::amostra() const { return frmIncluir_Petro::pk; }

QString frmClasPetro::numeroDoAfloramento()
{
    // The outcrop window's number stands in only where the sample's outcrop
    // is not stored.
    try {
        return afloramentoAtual().numeroCampo;
    } catch (const std::exception &) {
        // Any std::exception from afloramentoAtual gives an empty number. Where the outcrop is not
        // stored either, the base then reads like "1523--R-".
        return {};
    }
}

QString frmClasPetro::baseGravada() const
{
    return baseLaminaGravada(cnPrincipal, amostra(), strCentroCusto, numeroDoAfloramento());
}

void frmClasPetro::Form_Load()
{
    // primeiraLamina gives -1 when the sample has no section yet, and that -1 becomes pk.
    const std::optional<qint64> linha = linhaInicial([this] { return primeiraLamina(cnPetrografia, amostra()); });
    if (!linha)
        return; // given up: the load ends, the window is not shown
    pk = *linha;
    RecordWindowT::Form_Load();
    // Once a section is shown, Add is hidden. Confirmar does the same after a save.
    if (pk > 0)
        cmdAdd->hide();
    reescreveCabecalho();
}

void frmClasPetro::reescreveCabecalho()
{
    // Rebuilt from the values of this moment, whatever was stored.
    txtCodAmostra->setText(QString::number(amostra()));
    // This is set only inside Novo, so the base read there is reused instead of being queried
    // again.
    if (m_baseLida) {
        txtNumCampoLam->setText(*m_baseLida);
        return;
    }
    // A read of the step under way (the load, a save's read back): given up,
    // the number stays as it was and the step says what was not read.
    leEMostra([this] { return baseGravada(); }, [this](const QString &base) { txtNumCampoLam->setText(base); });
}

void frmClasPetro::Novo()
{
    // Given up, the window stays as it was before the click, on its row.
    leEMostra([this] { return baseGravada(); }, [this](const QString &base) {
        // m_baseLida holds the read only while the inherited Novo runs, and is restored to empty
        // when the scope ends. Later rewrites therefore query again.
        const QScopedValueRollback lida(m_baseLida, std::optional<QString>(base));
        RecordWindowT::Novo();
    });
}

void frmClasPetro::aoMostrar()
{
    // The stored number is split at fixed positions: "ABC007B" becomes ABC, 007 and B. An empty
    // stored number leaves the boxes as they were.
    const QString lab = rsT.valor(QStringLiteral("NUM_LAB_LAMINA")).toString();
    if (!lab.isEmpty()) {
        txtNumLabLam_Char->setText(lab.mid(0, 3));
        txtNumLabLam_Num->setText(lab.mid(3, 3));
        txtLetraNumLab->setText(lab.mid(6, 1));
    }
    const QString campo = rsT.valor(QStringLiteral("NUM_CAMPO_LAMINA")).toString();
    // Index 15 holds the letter that follows "-". A number without a letter gives empty text.
    if (!campo.isEmpty())
        txtLetra1->setText(campo.mid(15));
    reescreveCabecalho();
}

bool frmClasPetro::confereCaixaLab(QLineEdit *caixa)
{
    // An empty box is accepted without any check.
    if (caixa->text().isEmpty())
        return true;
    CaixaLab r;
    QLineEdit *proxima = nullptr;
    if (caixa == txtNumLabLam_Char) {
        r = confereLetrasLab(caixa->text());
        proxima = txtNumLabLam_Num;
    } else if (caixa == txtNumLabLam_Num) {
        r = confereNumeroLab(caixa->text());
        proxima = txtLetraNumLab;
    } else if (caixa == txtLetraNumLab) {
        r = confereLetraLab(caixa->text());
    } else {
        return true;
    }
    // A refused box is emptied and keeps the focus. Its FocusIn then records it again as
    // m_caixaLab.
    if (!r.aceito()) {
        MsgInformacao(r.mensagem);
        caixa->clear();
        caixa->setFocus();
        return false;
    }
    // The normalised text replaces what was typed: "7" becomes "007" and "abc" becomes "ABC".
    caixa->setText(r.texto);
    return true;
}

void frmClasPetro::caixaLabPreenchida(QLineEdit *caixa)
{
    // Filled by the user's typing, the box is checked and the keyboard goes
    // on to the next part of the number (the Parts move it as the box is
    // left; a click or a Tab already chose where it goes).
    QLineEdit *proxima = caixa == txtNumLabLam_Char ? txtNumLabLam_Num
                         : caixa == txtNumLabLam_Num ? txtLetraNumLab
                                                     : nullptr;
    const int limite = limiteDigitacao(caixa);
    // The focus moves on only when typing filled the box in edit mode. For example, "ab" and then
    // "c" at the end of a 3-character box moves it, but an edit in the middle stays put.
    if (!proxima || !emEdicao() || !caixa->hasFocus() || limite <= 0 || caracteres(caixa->text()) < limite
        || caixa->cursorPosition() != caixa->text().size())
        return;
    // A refused text keeps the focus, and a disabled next box is never entered.
    if (confereCaixaLab(caixa) && proxima->isEnabled())
        proxima->setFocus(Qt::TabFocusReason);
}

bool frmClasPetro::eventFilter(QObject *alvo, QEvent *evento)
{
    auto *caixa = qobject_cast<QLineEdit *>(alvo);
    if (!caixa)
        return RecordWindowT::eventFilter(alvo, evento);
    // txtLetra1 is never recorded here, because its keys are filtered and it needs no check when
    // left.
    if (evento->type() == QEvent::FocusIn && caixa != txtLetra1)
        m_caixaLab = caixa;
    if (evento->type() == QEvent::FocusOut && caixa != txtLetra1 && saiuDaCaixa(evento)) {
        // This is cleared before the check so that a refusal, which hands the focus back to the
        // box, records it again through FocusIn.
        m_caixaLab = nullptr;
        confereCaixaLab(caixa);
        // Returning false lets the box still receive its own focus-out.
        return false;
    }
    if (caixa == txtLetra1) {
        QString texto;
        switch (classificaTecla(evento, &texto)) {
        case TipoTecla::Livre:
        case TipoTecla::Retrocesso:
            // Keys the classifier leaves free, and backspace, reach the box unchanged.
            return false;
        case TipoTecla::Texto: {
            // Letters A-Z go in upper case at the end; every other key is swallowed.
            const CaixaLab r = confereLetraLab(texto);
            if (r.aceito())
                acrescentaNoFim(caixa, r.texto);
            return true;
        }
        case TipoTecla::Outra:
            return true;
        }
    }
    return RecordWindowT::eventFilter(alvo, evento);
}

bool frmClasPetro::Confirmar()
{
    // The save button takes no focus on a click, so the lab box being left still has it. A refusal
    // there stops the save before any inherited check runs.
    if (emEdicao() && m_caixaLab && m_caixaLab->hasFocus() && !confereCaixaLab(m_caixaLab))
        return false;
    if (!RecordWindowT::Confirmar())
        return false;
    cmdAdd->hide();
    return true;
}

void frmClasPetro::DescricaoMicroscopica()
{
    // This checks the window's own section key, not the sample's.
    if (pk <= 0) {
        MsgInformacao(QStringLiteral("Não há amostra selecionada."));
        return;
    }
    if (!ganchosPetrografia().abreMicroscopia) {
        MsgInformacao(QStringLiteral("A descrição microscópica ainda não está disponível nesta versão do aplicativo."));
        return;
    }
    ganchosPetrografia().abreMicroscopia();
}

LaminaAtual frmClasPetro::laminaAtual()
{
    LaminaAtual l;
    // Values are read only from an already loaded window. Without one, every field keeps its
    // default.
    const frmClasPetro *f = Forms::loaded<frmClasPetro>();
    if (!f)
        return l;
    // A new, unsaved section reports 0.
    l.cod = pk > 0 ? pk : 0;
    l.amostra = frmIncluir_Petro::pk;
    l.numeroCampo = f->txtNumCampoLam->text();
    // Joins the base on screen with the typed letter, even before any save.
    l.numeroCompleto = numeroCampoCompleto(l.numeroCampo, f->txtLetra1->text());
    // Empty when no section type is chosen, otherwise its numeric code as text.
    l.tipoSecao = f->cbTSecao->escolhido() ? QString::number(f->cbTSecao->codigo()) : QString();
    return l;
}
