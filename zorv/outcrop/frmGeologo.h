#pragma once
// The responsible-geologist dialog: who answers for an outcrop's description
// (a person or a regional unit) and the prefix of its field number. Modal
// over the outcrop window each time the main window opens an outcrop and on
// the outcrop window's "&Novo"; "Cancela&r" (also the window manager's close
// and Escape) abandons the outcrop window.

#include "Form.h"
#include "LookupCombo.h"
#include "RecordWindow.h"

#include <exception>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmGeologo : public Form {
    Q_OBJECT
public:
    frmGeologo();

    // Stored outcrop being opened, or -1 for a new one.
    static inline qint64 pk = -1;
    // The next selection change skips the initials prompt (a stored outcrop).
    static inline bool flagInserir = false;
    static inline int acao = -1;

    LinhaLida rsT;
    QRadioButton *radioResponsavel[2];
    LookupCombo *cbGeologo;
    QLabel *lblSigla;
    QLineEdit *txtsigla;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // What the load reads, in one part of its step, each read's failure
    // kept to be told once the read is over.
    struct Carga {
        bool soUnidades = false;           // the stored responsible is a regional unit
        std::exception_ptr erroIniciais;
        LookupCombo::Entradas lista;       // the responsibles offered
        std::exception_ptr erroLista;
        LinhaLida linha;                   // the outcrop's row
        std::exception_ptr erroLinha;
        std::optional<QString> iniciaisDoGravado; // the stored responsible's initials
        std::exception_ptr erroGravado;
    };
    static Carga leCarga(qint64 afloramento);
    void MOSTRA_REGISTRO(const Carga &c);
    void mostraCarga(const Carga &c);
    void cmdOK_Click();
    void cmdCancel_Click();

    // Whether the last closing was a cancel (the outcrop window is gone then).
    static inline bool cancelado = false;
    // The dialog was not shown for the outcrop being opened (its load gave
    // up waiting): as its "Cancela&r", the outcrop window goes and the main
    // list is back as it was, with a word of why (the bound's own box
    // already said it).
    static void desisteDoAfloramento(bool noLimite);

    static inline const QString kCaption = QStringLiteral("Geólogo");
    static inline const QString kMsgSigla = QStringLiteral("Entre com a sigla do geólogo (2 letras)");
    static inline const QString kMsgResponsavelNaoLido = QStringLiteral(
        "O afloramento não foi aberto: a lista de responsáveis não foi lida, porque o banco de dados está em uso "
        "por outro usuário ou programa.");

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void opcaoClicada(int opcao);
    void selecaoMudou(int indice);
    void mostraSigla(bool mostra);
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    bool m_carregando = false;
    // The responsible stored with the outcrop, as this dialog read it.
    std::optional<qint64> m_codigoGravado;
};
