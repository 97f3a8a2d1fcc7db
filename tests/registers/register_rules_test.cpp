/*
 * Tests the rules behind the register of saved returns (modfor), the register of sendings
 * (abrirenv) and the recovery of a sending (recuperar), on the fixture's database and test shell.
 * Lists are checked by running each consulta's SQL with its bound values and reading the named
 * fields of each row. A chosen grid row is fed in through filaDe as texts by column index.
 * Deletion and recovery are driven by queuing the shell's answers before the call, then checking
 * the recorded messages in order and the database contents before and after.
 */
#include "platform/text/vb_date.h"
#include "registers/recovery.h"
#include "registers/saved_register.h"
#include "registers/sent_register.h"
#include "tests/registers/register_fixture.h"

#include <QSet>
#include <QStringList>
#include <vector>

namespace registers::testing {
namespace {

using ui::Answer;

// The session's period, which the register hands to a deletion.
const QString kPeriodo = QStringLiteral("2009");

// A register row as the grid hands it out, from its texts by position.
Fila filaDe(QStringList texts) {
    // QStringList::value gives an empty text for a column past the end, so a short row reads blank
    // in the columns it lacks.
    return [texts = std::move(texts)](int column) { return texts.value(column); };
}

// The rows of a list: per row the texts of the named fields.
std::vector<QStringList> rows(db::Database& database, const app::Consulta& c, const QStringList& fields) {
    // Runs the query with its bound values and collects, for each row in the order returned, the
    // text of each named field.
    const db::Recordset rs = database.query(c.sql, c.params);
    std::vector<QStringList> out;
    for (int i = 0; i < rs.rowCount(); ++i) {
        QStringList row;
        for (const QString& field : fields)
            row << rs.text(i, field);
        out.push_back(row);
    }
    return out;
}

// A row of the saved register for deletion: number, form "7724" and correlative.
QStringList filaABorrar(const QString& ruc, const QString& correl = {}) {
    // Twelve empty texts indexed by modfor's column constants; only the number, the form and the
    // correlative are filled in.
    QStringList row(12);
    row[modfor::Ruc] = ruc;
    row[modfor::Formulario] = QStringLiteral("7724");
    row[modfor::Correl] = correl;
    return row;
}

using SavedRegisterTest = RegisterTest;

// Four saved returns: kBeto in state 9, kAna, the other user's, and kBeto under form 7712.
TEST_F(SavedRegisterTest, SavedListHoldsTheUsersReturnsOfTheForm) {
    savedReturn(kBeto, 9);
    savedReturn(kAna);
    savedReturn(kOtroUsuario);
    savedReturn(kBeto, 0, "7712"); // another form
    // The same number under a second document type is listed once per CONT row.
    taxpayer(kAna, "ANA", "ANA BIS", 1);
    const QStringList fields = {"doc_id_d", "Nombre", "periodo", "formulario", "Estado", "semana"};
    const modfor::Modo modo{false, false};
    const auto listed = rows(db(), modfor::consulta(db(), session().sysUser, modo), fields);
    // Three rows: kAna twice (one per CONT row, since the second taxpayer row gives her number a
    // second name) and kBeto's 7724 return. The 7712 return and LUIS's return are left out. kAna's
    // two rows come first, and their names are compared as a set because the test does not fix
    // their order.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].mid(2), (QStringList{"2009", "7724", "0", "0"}));
    EXPECT_EQ((QStringList{listed[0][0], listed[1][0]}), (QStringList{kAna, kAna}));
    EXPECT_EQ((QSet<QString>{listed[0][1], listed[1][1]}), (QSet<QString>{"ANA QUISPE", "ANA BIS"}));
    EXPECT_EQ(listed[2], (QStringList{kBeto, "BETO SAC", "2009", "7724", "9", "0"}));

    // A user of type "0" sees every taxpayer; the user's name is a bound value.
    db().execute(QStringLiteral("UPDATE [CLAVES] SET [Tipo] = '0'"));
    // With type "0" the list also shows LUIS's return: the same three plus one make four.
    EXPECT_EQ(rows(db(), modfor::consulta(db(), session().sysUser, modo), fields).size(), 4u);
    // Bound as a value, this name matches no CLAVES row, so the list comes back empty instead of
    // widening.
    session().sysUser = QStringLiteral("ANA' OR '1'='1");
    EXPECT_TRUE(rows(db(), modfor::consulta(db(), session().sysUser, modo), fields).empty());
}

// Of four sendings, only kAna's 002 and kBeto's 001 are listed for deletion: kAna's 001 is in
// state 0, and kOtroUsuario belongs to LUIS.
TEST_F(SavedRegisterTest, SendingsToDeleteAreOnlyThoseOfEstadoOne) {
    sending(kBeto, "001");
    sending(kAna, "002", 1);
    sending(kAna, "001", 0);
    sending(kOtroUsuario, "001");
    const auto listed = rows(db(), modfor::consulta(db(), session().sysUser, {true, true}),
                             {"doc_id_d", "Correl", "Rectifica", "fec_env"});
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].mid(0, 3), (QStringList{kAna, "002", "1"}));
    EXPECT_EQ(listed[1].mid(0, 2), (QStringList{kBeto, "001"}));
    // FEC_ENV was written as QDate(2010, 3, 2) and reads back as day/month/year.
    EXPECT_EQ(vb::dmyFromStored(listed[0][3]), "02/03/2010");
}

TEST_F(SavedRegisterTest, ModesGiveTheirCaptions) {
    EXPECT_EQ(modfor::textos({false, false}).caption, "Modificar Formulario");
    EXPECT_EQ(modfor::textos({false, false}).label, "Seleccione la Declaración  que desea modificar :");
    EXPECT_EQ(modfor::textos({false, false}).primerBoton, "&Modificar");
    EXPECT_EQ(modfor::textos({false, false}).frame, "Declaraciones Registradas");
    const modfor::Textos borrar = modfor::textos({true, true});
    EXPECT_EQ(borrar.caption, "Eliminar Formularios");
    EXPECT_EQ(borrar.label, "Seleccione la Declaración que desea eliminar :");
    EXPECT_EQ(borrar.primerBoton, "&Eliminar");
    EXPECT_EQ(borrar.frame, "Declaraciones Enviadas");

    // Operation 3 on the historical register turns both the delete and historical flags on;
    // operation 2 leaves both off.
    const app::ModoRegistro eliminarEnviada{.operacion = 3, .historico = true};
    EXPECT_TRUE(modfor::modoDe(eliminarEnviada).eliminar);
    EXPECT_TRUE(modfor::modoDe(eliminarEnviada).historico);
    EXPECT_FALSE(modfor::modoDe({.operacion = 2}).eliminar);
    EXPECT_FALSE(modfor::modoDe({.operacion = 2}).historico);
}

// Padded texts show what each reader trims. The status bar keeps them all as given. Opening trims
// the number. A deletion keeps the number padded but trims the correlative, turns " 7 " into week
// 7 and a blank week into 0, and takes its historical flag from the mode's second flag.
TEST_F(SavedRegisterTest, TheChosenRowIsTheReturnOpenedSavedOrDeleted) {
    QStringList row(12);
    row[modfor::Ruc] = kAna + QStringLiteral("  ");
    row[modfor::Nombre] = QStringLiteral(" ANA QUISPE ");
    row[modfor::Formulario] = QStringLiteral("7724");
    row[modfor::Correl] = QStringLiteral(" 003 ");
    row[modfor::Semana] = QStringLiteral(" 7 ");
    EXPECT_EQ(modfor::estadoBarra(filaDe(row), QStringLiteral("2009")),
              (EstadoBarra{kAna + "  ", " ANA QUISPE ", "7724", "2009"}));

    const returnform::ReturnToLoad ret = modfor::aperturaModificar(filaDe(row));
    EXPECT_EQ(ret.mode, returnform::LoadMode::Saved);
    EXPECT_EQ(ret.ruc, kAna);

    const app::DeclaracionABorrar borrar = modfor::declaracionDe(filaDe(row), {true, true}, kPeriodo);
    EXPECT_EQ(borrar.ruc, kAna + "  ");
    EXPECT_EQ(borrar.periodo, "2009");
    EXPECT_EQ(borrar.formulario, "7724");
    EXPECT_EQ(borrar.correl, "003");
    EXPECT_EQ(borrar.semana, 7);
    EXPECT_TRUE(borrar.historico);

    row[modfor::Semana] = QStringLiteral("  ");
    EXPECT_EQ(modfor::declaracionDe(filaDe(row), {true, false}, kPeriodo).semana, 0);
    EXPECT_FALSE(modfor::declaracionDe(filaDe(row), {true, false}, kPeriodo).historico);
}

TEST_F(SavedRegisterTest, DeletingASavedReturnAsksTwiceAndKeepsItsSendings) {
    savedReturn(kAna);
    savedReturn(kBeto);
    sending(kAna, "001");
    const QStringList row = filaABorrar(kAna);
    const modfor::Modo modo{true, false};
    const std::string before = contents();

    // Cancel at the first question stops after one message, and Ok then No stops after two; either
    // way the contents stay as before.
    for (const auto& answers :
         {std::vector<Answer>{Answer::Cancel}, std::vector<Answer>{Answer::Ok, Answer::No}}) {
        shell().clearMessages();
        for (Answer a : answers)
            shell().queueAnswer(a);
        EXPECT_FALSE(modfor::elimina(db(), filaDe(row), modo, kPeriodo, QStringLiteral("Eliminar Formularios")));
        EXPECT_EQ(contents(), before);
        EXPECT_EQ(shell().messages().size(), answers.size());
    }
    // Messages are cleared at the start of each round, so these are the two questions of the Ok
    // then No round.
    ASSERT_EQ(shell().messages().size(), 2u);
    EXPECT_EQ(shell().messages()[0],
              (ui::Message{"Se eliminarán todos los registros de la declaración ", "Eliminar Formulario",
                           ui::Icon::Exclamation, ui::Buttons::OkCancel, 2}));
    EXPECT_EQ(shell().messages()[1],
              (ui::Message{"¿Confirma que va a eliminar la declaración?", "Eliminar Formularios",
                           ui::Icon::Question, ui::Buttons::YesNo, 2}));

    shell().clearMessages();
    shell().queueAnswers({Answer::Ok, Answer::Yes});
    // Ok and Yes delete kAna's CAB, DET and F7716IMPORTA rows, while kBeto's return and kAna's
    // sending (one HCAB row and its two HDET rows) stay.
    EXPECT_TRUE(modfor::elimina(db(), filaDe(row), modo, kPeriodo, QStringLiteral("Eliminar Formularios")));
    EXPECT_EQ(shell().messages().size(), 2u) << "no message follows a deletion";
    for (const char* table : {"CAB", "DET", "F7716IMPORTA"})
        EXPECT_EQ(count(table, kAna), 0) << table;
    EXPECT_EQ(count("CAB", kBeto), 1);
    EXPECT_EQ(count("HCAB", kAna), 1);
    EXPECT_EQ(count("HDET", kAna), 2);
}

TEST_F(SavedRegisterTest, DeletingASendingKeepsTheSavedReturnAndTheOtherSendings) {
    savedReturn(kAna);
    sending(kAna, "001");
    sending(kAna, "002");
    const QStringList row = filaABorrar(kAna, QStringLiteral("002"));
    shell().queueAnswers({Answer::Ok, Answer::Yes});
    // In the historical mode, only the HCAB and HDET rows whose correlative is 002 go.
    EXPECT_TRUE(modfor::elimina(db(), filaDe(row), {true, true}, kPeriodo, QStringLiteral("Eliminar Formularios")));
    EXPECT_EQ(count("HCAB", kAna, QStringLiteral(" AND [CORREL] = '002'")), 0);
    EXPECT_EQ(count("HDET", kAna, QStringLiteral(" AND [CORREL] = '002'")), 0);
    EXPECT_EQ(count("HCAB", kAna, QStringLiteral(" AND [CORREL] = '001'")), 1);
    EXPECT_EQ(count("CAB", kAna), 1);
    EXPECT_EQ(count("F7716IMPORTA", kAna), 1);
}

TEST_F(SavedRegisterTest, AFailedDeletionKeepsEveryTableAndSaysSo) {
    savedReturn(kAna);
    // The trigger aborts any delete on F7716IMPORTA, so the deletion fails partway. Unchanged
    // contents afterwards show that none of its other deletes remained.
    db().execute(QStringLiteral("CREATE TRIGGER [refuse] BEFORE DELETE ON [F7716IMPORTA] BEGIN SELECT "
                                "RAISE(ABORT, 'x'); END"));
    const QStringList row = filaABorrar(kAna);
    const std::string before = contents();
    shell().queueAnswers({Answer::Ok, Answer::Yes});
    EXPECT_FALSE(modfor::elimina(db(), filaDe(row), {true, false}, kPeriodo, QStringLiteral("Eliminar Formularios")));
    EXPECT_EQ(contents(), before);
    // Two questions, then one critical message saying that no record was deleted.
    ASSERT_EQ(shell().messages().size(), 3u);
    EXPECT_EQ(shell().messages().back().icon, ui::Icon::Critical);
    EXPECT_TRUE(shell().messages().back().text.contains(QStringLiteral("No se eliminó ningún registro")));
}

using SentRegisterTest = RegisterTest;

// Every sending of ANA's taxpayers is listed whatever its state, so kAna's state-0 sending counts:
// kAna twice and kBeto once make three, and LUIS's is left out.
TEST_F(SentRegisterTest, EverySendingIsListedWhateverItsEstado) {
    sending(kBeto, "001");
    sending(kAna, "002", 0, "1", "87654321");
    sending(kAna, "001", 1);
    sending(kOtroUsuario, "001");
    const auto listed =
        rows(db(), abrirenv::consulta(db(), session().sysUser),
             {"doc_id_d", "Nombre", "Periodof", "Formulario", "norden", "Correl", "rectifica"});
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0][0], kAna);
    EXPECT_EQ(listed[1][0], kAna);
    EXPECT_NE(listed[0][5], listed[1][5]) << "two sendings of one return differ in their correlative";
    // kBeto's sending was written with the helper's defaults: an empty order number, correlative
    // 001 and rectification "1".
    EXPECT_EQ(listed[2], (QStringList{kBeto, "BETO SAC", "2009", "7724", "", "001", "1"}));
}

TEST_F(SentRegisterTest, TheChosenSendingIsTheReturnOpenedSent) {
    QStringList row(10);
    row[abrirenv::Ruc] = kAna + QStringLiteral(" ");
    row[abrirenv::Nombre] = QStringLiteral("ANA QUISPE ");
    row[abrirenv::NOrden] = QStringLiteral("87654321");
    row[abrirenv::Control] = QStringLiteral("12345678");
    row[abrirenv::Correl] = QStringLiteral("002");
    EXPECT_EQ(abrirenv::estadoBarra(filaDe(row), QStringLiteral("2009")),
              (EstadoBarra{kAna + " ", "ANA QUISPE ", "7724", "2009"}));

    // Opening a sending trims the number and keeps the correlative, order number and control; the
    // recovery flag is the second argument.
    const returnform::ReturnToLoad ret = abrirenv::apertura(filaDe(row), true);
    EXPECT_TRUE(ret.recupera);
    EXPECT_EQ(ret.mode, returnform::LoadMode::Sent);
    EXPECT_EQ(ret.ruc, kAna);
    EXPECT_EQ(ret.correl, "002");
    EXPECT_EQ(ret.nOrden, "87654321");
    EXPECT_EQ(ret.control, "12345678");
    EXPECT_FALSE(abrirenv::apertura(filaDe(row), false).recupera);
}

TEST_F(SentRegisterTest, AFailureShowsItsMessageAndNumber) {
    // The message and the number are joined by a line break and a space: "Duplicado\n 3022".
    EXPECT_EQ(abrirenv::textoError(db::DbError(3022, QStringLiteral("Duplicado"))), "Duplicado\n 3022");
}

using RecoveryTest = RegisterTest;

TEST_F(RecoveryTest, TheSourceDataAreTheRowsTrimmedColumns) {
    QStringList row(10);
    row[abrirenv::Ruc] = kAna + QStringLiteral(" ");
    row[abrirenv::Nombre] = QStringLiteral(" ANA ");
    row[abrirenv::NOrden] = QStringLiteral(" 87654321 ");
    row[abrirenv::FecEnv] = QStringLiteral("2010-03-02");
    row[abrirenv::Correl] = QStringLiteral(" 002 ");
    // Each column is trimmed, and the stored date "2010-03-02" becomes "02/03/2010".
    const recuperar::DatosOrigen d = recuperar::datosOrigen(filaDe(row));
    EXPECT_EQ(d.ruc, kAna);
    EXPECT_EQ(d.razon, "ANA");
    EXPECT_EQ(d.nOrden, "87654321");
    EXPECT_EQ(d.fechaEnvio, "02/03/2010");
    EXPECT_EQ(d.correl, "002");
}

TEST_F(RecoveryTest, RecoveringTwiceGivesTheSameRowsAndARefusalChangesNothing) {
    sending(kAna, "001", 1, "1");
    // The source has no order number and no sending date, only the number, name and correlative
    // 001.
    recuperar::DatosOrigen origen{kAna, "ANA", "", "", "001"};

    // No saved return yet: no question.
    EXPECT_TRUE(recuperar::recupera(db(), session().periodo, origen).recuperada);
    ASSERT_EQ(shell().messages().size(), 1u);
    EXPECT_EQ(shell().messages()[0],
              (ui::Message{"Se termino de recuperar la información satisfactoriamente.",
                           "Recuperar Declaración", ui::Icon::Exclamation, ui::Buttons::Ok, 1}));
    // The recovered return is saved in state 9, with one DET row for each of the sending's two
    // HDET boxes and one F7716IMPORTA row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT [estado] FROM [CAB] WHERE [DOC_ID_D] = ?"), {kAna}).toInt(),
              9);
    EXPECT_EQ(count("DET", kAna), 2);
    EXPECT_EQ(count("F7716IMPORTA", kAna), 1);
    const std::string once = contents();

    shell().clearMessages();
    shell().queueAnswer(Answer::Yes);
    // Now a saved return exists, so Yes to the overwrite question gives the same rows as the first
    // recovery.
    EXPECT_TRUE(recuperar::recupera(db(), session().periodo, origen).recuperada);
    ASSERT_EQ(shell().messages().size(), 2u);
    EXPECT_EQ(shell().messages()[0],
              (ui::Message{"Periodo destino ya tiene una declaración activa. ¿Desea sobreescribirla?",
                           "Recuperar", ui::Icon::Question, ui::Buttons::YesNo, 1}));
    EXPECT_EQ(contents(), once);

    shell().clearMessages();
    shell().queueAnswer(Answer::No);
    // No stops the recovery with a second message and leaves the contents as they were.
    EXPECT_FALSE(recuperar::recupera(db(), session().periodo, origen).recuperada);
    ASSERT_EQ(shell().messages().size(), 2u);
    EXPECT_EQ(shell().messages()[1].text, "No se recupero la información.");
    EXPECT_EQ(contents(), once);
}

} // namespace
} // namespace registers::testing
