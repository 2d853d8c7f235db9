#pragma once
// The outcrop window ("Localização"): one row of BV_CADASTRO_LOCALIZACAO with
// its field number, position and map sheet, region, positioning method, cost
// centre, type and description; a new outcrop is saved with its first rock.
// It is the gate to the outcrop's rocks, contacts, structures, illustrations
// and mineral occurrence, and stays loaded (hidden) while they are open.

#include "AfloramentoGlobais.h"
#include "FolhaCartografica.h"
#include "NumeroCampo.h"
#include "RecordWindow.h"
#include "RegrasAfloramento.h"

#include <optional>

class CoordenadasAfloramento;
class QuadroPrimeiraRocha;
class QCheckBox;
template <class> class LeituraDeFundo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmAfloramento : public RecordWindowT<frmAfloramento> {
    Q_OBJECT
public:
    frmAfloramento();

    // The responsible this window saves its outcrop with, and the number's
    // prefix: the window's own, set when the geologist dialog confirms for
    // it (a stored outcrop starts with what its row holds), never a value
    // another window left behind.
    struct Responsavel {
        qint64 codigo = 0;
        QString sigla;              // the field number's two letters
        bool alteraPrefixo = false; // a stored number takes the new prefix at "&Alterar"
    };
    void defineResponsavel(const Responsavel &r);
    const std::optional<Responsavel> &responsavel() const { return m_responsavel; }
    // "AR-" of the window's own responsible.
    QString prefixoProprio() const;

    // COD_FOLHA of the sheet found for the coordinates or stored; "" none.
    const QString &folhaAtual() const;
    // Which coordinate the last save's range check rejected.
    CoordenadaRejeitada coordenadaRejeitada() const;

    // "  Posição em Coordenadas  "
    QLineEdit *txtCodBrelvo;
    QLineEdit *txtLatitude;
    QCheckBox *chkHNorte;
    QLineEdit *txtLongitude;
    QLineEdit *txtAltitude;
    LookupCombo *cbDatum;
    QLineEdit *txtBaseCart;
    // "  Região  "
    LookupCombo *cbUF;
    LookupCombo *cbMunicipio;
    QLineEdit *txtData;
    // "  Informações  "
    QLineEdit *txtDimensao;
    QLineEdit *txtToponimia;
    LookupCombo *cbMet;
    QLineEdit *txtErroLocacional;
    LookupCombo *cbCC;
    QLineEdit *txtNumProjeto;
    LookupCombo *cbTipoBrelvo;
    QPlainTextEdit *txtNotas;
    // "  Rocha  "
    QGroupBox *fraRocha;
    LookupCombo *cbRocha;
    QLineEdit *txtCota;
    QLineEdit *txtPorc_Rocha;
    QLineEdit *txtDimensao_Rocha;
    LookupCombo *cbGrauIntemperismo;
    LookupCombo *cbCorRXSa;
    LookupCombo *cbIndiceCor;
    LookupCombo *cbGeometria;
    LookupCombo *cbCorRXIntemperizada;
    LookupCombo *cbGranulacao;
    // Bar
    QPushButton *cmdOK;   // the save button (cmdSalvar)
    QPushButton *cmdRochas;
    QPushButton *cmdIlustracoes;
    QPushButton *cmdEstrutural;
    QPushButton *cmdContato;
    QPushButton *cmdRecMin;

    bool PREENCHE_COMBOS_ROCHA();
    // The first rock read and checked (its message shown when it is not);
    // the companion of a new outcrop.
    std::optional<PrimeiraRocha> VALIDA_ROCHA();
    // The activation rule: "&Contatos" with two rocks or more.
    void ativacao();

    void Novo() override;
    void Alterar() override;
    void Cancelar() override;
    bool Confirmar() override;
    void Apagar() override;

    void cmdRochas_Click();
    void cmdIlustracoes_Click();
    void cmdEstrutural_Click();
    void cmdContato_Click();
    void cmdRecMin_Click();

    static inline const QString kCaption = QStringLiteral("Localização");
    static inline const QString kMsgSemAfloramento = QStringLiteral("Não há afloramento selecionado.");
    static inline const QString kMsgIndisponivel = QStringLiteral(
        "Esta função ainda não está disponível nesta versão do aplicativo.");
    static inline const QString kMsgNumeroIncompleto = ::kMsgNumeroIncompleto;
    static inline const QString kMsgOutroUsuario = ::kMsgOutroUsuario;
    static inline const QString kMsgNumeroExiste = QStringLiteral("Este número de campo já existe neste projeto.");
    static inline const QString kMsgPercentual = kMsgPercentualRocha;
    static inline const QString kMsgResponsavelObrigatorio =
        QStringLiteral("O preenchimento do campo RESPONSÁVEL é obrigatório.");
    static inline const QString kPerguntaExcluir = QStringLiteral(
        "Deseja realmente excluir este afloramento?\r\n\r\n"
        "Esta operação excluirá todas as informações associadas ao afloramento (Rochas, Estruturas etc.)");

protected:
    void Form_Load() override;
    bool verificaRegistro() override;
    std::optional<Impedimento> confereGravados(db::Connection &cn, bool inclusao) override;
    void gravaExtra(db::Connection &cn, bool inclusao, qint64 chave) override;
    bool confereExclusao() override;
    bool antesDeExcluir() override;
    void depoisDeExcluir() override;
    void excluiExtra(db::Connection &cn, qint64 chave) override;
    void aoMostrar() override;
    void aoHabilitar(bool navegar) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void montaTela();
    void declaraCampos();
    bool confereFolha();
    QString latitudeAssinada() const;
    QString longitudeAssinada() const;
    void navega(const std::function<void()> &gancho);

    QuadroPrimeiraRocha *m_quadroRocha;
    CoordenadasAfloramento *m_coordenadas; // the sheet and the coordinates' rules
    bool m_contatos = false;      // "&Contatos" as the last activation left it
    LeituraDeFundo<bool> *m_contatosLidos = nullptr;
    int m_alturaNova = 0;
    int m_alturaGravada = 0;
    Campo *m_numeroNoCentro = nullptr; // the number and cost centre the samples follow
    std::optional<Responsavel> m_responsavel;
    qint64 m_responsavelDe = 0; // the outcrop it was set for (pk then)
    std::optional<db::Anexo> m_recmin; // the mineral occurrence file, attached for a delete
};
