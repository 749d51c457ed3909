#pragma once
// The Oracle dialect of the data-access object: rewriting of SQL Server text for Oracle and
// the statement-by-statement run of a SQL Server batch. Text inside quoted literals is never
// changed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

// Tells whether a column (as written in the statement, possibly qualified or quoted) holds
// dates. Without one every column counts as a date column.
using EsColumnaFecha = std::function<bool(std::string_view columna)>;

// One statement rewritten for Oracle when connString names an Oracle provider; otherwise
// the text unchanged. Raises Error 5 on text its rules cannot cut (a TOP without a body,
// an unmatched quote).
std::string ORACLE_Dicc(const std::string& valor, const std::string& connString,
                        const EsColumnaFecha& esColumnaFecha = {});

// Empties the statement when it holds "SET NOCOUNT" or "IF NOT EXIST" outside literals.
std::string& DescartaSentenciaNoOracle(std::string& sentencia);

// What a batch needs of the connection it runs on.
class EjecutorLote {
 public:
  virtual ~EjecutorLote() = default;
  virtual void BeginTrans() = 0;
  virtual void CommitTrans() = 0;
  virtual void RollbackTrans() = 0;
  // Runs a statement and gives the rows it affected (negative when the provider gives none).
  virtual long Execute(const std::string& sentencia) = 0;
  // Runs a query and tells whether it returned any row.
  virtual bool DevuelveFilas(const std::string& consulta) = 0;
  // Numbers of the errors in the connection's error collection.
  virtual std::vector<long> Errores() = 0;
  virtual void LimpiarErrores() = 0;
};

// Runs a SQL Server batch on Oracle statement by statement: GO separators and SET NOCOUNT
// go away, the transaction statements become the connection's transaction calls, IF [NOT]
// EXISTS guards are evaluated, every other statement goes through ORACLE_Dicc.
// The batch is consumed: on return (or when a statement fails) sentenciaSQL holds what was
// not yet run. recordsAffected is increased by the rows each statement reports.
void EjecutaLoteOracle(std::string& sentenciaSQL, long& recordsAffected, EjecutorLote& cnn,
                       const std::string& connString, const EsColumnaFecha& esColumnaFecha = {});

}  // namespace kes
