#pragma once
// Lookup by table name: the display column, the code column and a second column derived from
// a table's name by the suite's naming rules, and the lookup run through gClsCons3.
#include <string>

namespace kes {

// TB: the table or view (the first rule renames it). CmpDisplay, Cl1 and Cl2 receive the names
// the rules give (unchanged when none applies). With consultas.kst in the program folder the
// lookup runs from the definitions (flag not consulted); otherwise it runs a plain query only
// when flag is on. On return Cl1 holds the chosen code, or "" when nothing was chosen or no
// lookup ran. SQLWHERE is appended after the table name (empty or " WHERE ...").
void ConsultaPorTabla(std::string& TB, std::string& CmpDisplay, std::string& Cl1, std::string& Cl2, bool flag,
                      const std::string& SQLWHERE);

// The naming rules alone: true when one applied (and set the names).
bool ReglasConsultaPorTabla(std::string& TB, std::string& CmpDisplay, std::string& Cl1, std::string& Cl2);

}  // namespace kes
