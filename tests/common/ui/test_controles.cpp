// Controls: combo and list boxes, check boxes, control arrays, list view, tree view,
// status bar, timer, and the Qt message box with its Spanish buttons.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/listview.h"
#include "common/ui/mensajes_qt.h"
#include "common/ui/simular.h"
#include "common/ui/treeview.h"
#include "tests/support/testsupport.h"
#include "tests/support/texto_dibujado.h"

using namespace kes::ui;
namespace vb = kes::vb;

namespace {

// Shared form for most of the tests: its handlers append a short string to eventos when they run,
// so a test can check which events came, in what order and with what argument. Setup steps log
// too, so tests clear eventos before the action they measure.
class FrmControles : public Formulario {
 public:
  ComboBox CmbSearch{this, "CmbSearch"};
  ComboBox CboLista{this, "CboLista"};
  ListBox lstBases{this, "lstBases"};
  CheckBox chkExento{this, "chkExento"};
  OptionButton optA{this, "optA"}, optB{this, "optB"};
  // The third argument makes that many elements along with the form: Txt(0) exists from the start,
  // without Load.
  ControlArray<TextBox> Txt{this, "Txt", 1};
  ListView ListView1{this, "ListView1"};
  TreeView TreeV{this, "TreeV"};
  StatusBar sbStatusBar{this, "sbStatusBar"};
  Timer Timer1{this, "Timer1"};
  std::vector<std::string> eventos;

  FrmControles() : Formulario("FrmControles") {
    Move(0, 0, 9000, 7000);
    CmbSearch.Move(0, 0, 1815, 315);
    CboLista.Move(2000, 0, 1815, 315);
    CboLista.Style(vbComboDropdownList);
    ListView1.Move(0, 1200, 5000, 3000);
    TreeV.Move(5100, 1200, 3000, 3000);
    CmbSearch.Change = [this] { eventos.push_back("Change:" + CmbSearch.Text()); };
    CmbSearch.Click = [this] { eventos.push_back("CmbClick"); };
    CboLista.Click = [this] { eventos.push_back("CboClick:" + std::to_string(CboLista.ListIndex())); };
    lstBases.Click = [this] { eventos.push_back("lstClick:" + lstBases.Text()); };
    chkExento.Click = [this] { eventos.push_back("chkClick:" + std::to_string(chkExento.Value())); };
    // KeyAscii comes by reference; the handler only reads it, so the key still reaches the box. An
    // "a" typed in element 2 logs "KeyPress(2,97)".
    Txt.KeyPress = [this](int Index, int& KeyAscii) {
      eventos.push_back("KeyPress(" + std::to_string(Index) + "," + std::to_string(KeyAscii) + ")");
    };
    ListView1.ColumnClick = [this](ColumnHeader& c) { ListView1_ColumnClick(c); };
    ListView1.ItemCheck = [this](ListItem& i) { eventos.push_back("ItemCheck:" + i.Text()); };
    ListView1.ItemClick = [this](ListItem& i) { eventos.push_back("ItemClick:" + i.Text()); };
    // Cancel is an output: whatever is left in it decides whether the editor opens. The member is
    // read at each event, so a test can change the answer halfway.
    ListView1.BeforeLabelEdit = [this](int& Cancel) {
      eventos.push_back("BeforeLabelEdit");
      Cancel = cancelar_edicion;
    };
    TreeV.NodeCheck = [this](Node& n) { TreeV_NodeCheck(n); };
    TreeV.NodeClick = [this](Node& n) { eventos.push_back("NodeClick:" + n.Key()); };
    Timer1.Timer_ = [this] { eventos.push_back("Timer"); };
  }
  // Set before the constructor's body runs; at 1, label edits in ListView1 are refused until a
  // test writes 0.
  int cancelar_edicion = 1;

 private:
  // Sorting by the clicked column, the order switching at each click.
  void ListView1_ColumnClick(ColumnHeader& c) {
    ListView1.Sorted(true);
    // Column indexes start at 1 and sort keys at 0, where 0 is the item's own text and 1 its first
    // subitem: a click on column 2 gives key 1.
    ListView1.SortKey(c.Index() - 1);
    // The order flips from its last value even when another column is clicked. Starting from
    // ascending, a click on column 1 sorts descending and a following click on column 2 sorts
    // ascending.
    ListView1.SortOrder(ListView1.SortOrder() == lvwAscending ? lvwDescending : lvwAscending);
  }
  // Descendants take the node's state.
  void TreeV_NodeCheck(Node& n) {
    // Logged before going down, so the node the user ticked comes first in eventos and its
    // descendants follow.
    eventos.push_back("NodeCheck:" + n.Key());
    for (Node* h = n.Child(); h; h = h->Next()) {
      // The child must have its new state before the recursive call, which reads it from the child
      // to pass it on to the grandchildren.
      h->Checked(n.Checked());
      TreeV_NodeCheck(*h);
    }
  }
};

}  // namespace

// An editable box is made without going through QComboBox::setEditable; once its list exists
// it must be what setEditable makes of a box (with the completer the control takes off).
TEST(Controles, EditableComboBoxIsWhatQtMakesOfIt) {
  FrmControles f;
  f.Show();
  auto* nuestra = static_cast<QComboBox*>(f.CmbSearch.Widget());
  // The reference box gets the same parent, geometry and focus policy as the control's, so what
  // differs between them can only come from how each was made editable.
  QComboBox qt(nuestra->parentWidget());
  qt.setInsertPolicy(QComboBox::NoInsert);
  qt.setGeometry(nuestra->geometry());
  qt.setFocusPolicy(nuestra->focusPolicy());
  qt.setEditable(true);
  // setEditable(true) installs a completer of its own. It can be taken off only once there is a
  // line edit, hence after that call.
  qt.setCompleter(nullptr);
  qt.show();
  for (QComboBox* c : {nuestra, &qt})
    for (const char* t : {"uno", "dos", "tres"}) c->addItem(t);
  // What the two boxes are compared by. The defaulted operator== covers the members one by one, so
  // a field added here is compared as soon as estado() fills it, in the same position of its
  // initializer.
  struct Estado {
    bool editable, completer;
    Qt::FocusPolicy foco, foco_edicion;
    bool marco_edicion;
    Qt::ContextMenuPolicy menu;
    QString delegado;
    Qt::ScrollBarPolicy barra;
    int marco_lista, linea_lista;
    QColor fondo_lista, base_lista;
    double opacidad;
    QSize tamanio;
    bool operator==(const Estado&) const = default;
  };
  // Reading a box also makes its list: QComboBox::view() creates the popup and its view when there
  // are none. The checks after the first call therefore work on a box whose list already exists.
  auto estado = [](QComboBox* c) {
    QWidget* lista = c->view()->window();
    // The popup's window is expected to be a frame; if it is not, the cast gives null and both
    // frame fields become -1 instead of being read through a null pointer.
    auto* marco = qobject_cast<QFrame*>(lista);
    QLineEdit* e = c->lineEdit();
    return Estado{c->isEditable(),
                  c->completer() != nullptr,
                  c->focusPolicy(),
                  e ? e->focusPolicy() : Qt::NoFocus,
                  e && e->hasFrame(),
                  e ? e->contextMenuPolicy() : Qt::NoContextMenu,
                  QString::fromLatin1(c->itemDelegate()->metaObject()->className()),
                  c->view()->verticalScrollBarPolicy(),
                  marco ? marco->frameStyle() : -1,
                  marco ? marco->lineWidth() : -1,
                  lista->palette().color(QPalette::Window),
                  c->view()->palette().color(QPalette::Base),
                  lista->windowOpacity(),
                  c->sizeHint()};
  };
  Estado a = estado(nuestra), b = estado(&qt);
  // The message prints only the delegate, the scroll bar and the frame. If those agree and the
  // check still fails, the difference is in one of the other fields of Estado.
  EXPECT_TRUE(a == b) << "delegate " << a.delegado.toStdString() << " / " << b.delegado.toStdString()
                      << ", scroll bar " << a.barra << " / " << b.barra << ", frame " << a.marco_lista << " / "
                      << b.marco_lista;
  EXPECT_TRUE(a.editable);
  EXPECT_FALSE(a.completer);
  // Its list drops down as Qt's does.
  nuestra->showPopup();
  // The control's own popup must really open and close, which equal properties alone would not
  // show.
  EXPECT_TRUE(nuestra->view()->isVisible());
  nuestra->hidePopup();
  EXPECT_FALSE(nuestra->view()->isVisible());

  // A list box (every box is made editable first) is what Qt makes of such a box; then,
  // with its list made, it becomes editable through Qt.
  auto* lista = static_cast<QComboBox*>(f.CboLista.Widget());
  QComboBox qt_lista(lista->parentWidget());
  qt_lista.setInsertPolicy(QComboBox::NoInsert);
  qt_lista.setGeometry(lista->geometry());
  qt_lista.setFocusPolicy(lista->focusPolicy());
  // Turned on and off again so that the reference goes through the same steps as the control's
  // box, and carries whatever the editable stage leaves behind.
  qt_lista.setEditable(true);
  qt_lista.setEditable(false);
  qt_lista.show();
  for (QComboBox* c : {lista, &qt_lista}) c->addItem("uno");
  a = estado(lista);
  b = estado(&qt_lista);
  EXPECT_TRUE(a == b) << "delegate " << a.delegado.toStdString() << " / " << b.delegado.toStdString()
                      << ", scroll bar " << a.barra << " / " << b.barra;
  EXPECT_FALSE(a.editable);
  // Both lists exist by now, made by the estado() calls above, so this covers the change of style
  // on a box that already has its popup.
  f.CboLista.Style(vbComboDropdown);
  qt_lista.setEditable(true);
  // The second setEditable(true) brings a new completer, which has to be removed again for the
  // comparison to hold.
  qt_lista.setCompleter(nullptr);
  a = estado(lista);
  b = estado(&qt_lista);
  EXPECT_TRUE(a == b) << "delegate " << a.delegado.toStdString() << " / " << b.delegado.toStdString()
                      << ", scroll bar " << a.barra << " / " << b.barra;
}

TEST(Controles, ComboBoxesAsVbHasThem) {
  FrmControles f;
  f.Show();
  // Editable: typing raises Change, setting Text too; adding items selects nothing.
  Clic(f.CmbSearch);
  Teclear(f.CmbSearch, "caja");
  EXPECT_EQ(f.CmbSearch.Text(), "caja");
  // Only the last entry is checked: the click and the earlier letters may have logged entries of
  // their own.
  EXPECT_EQ(f.eventos.back(), "Change:caja");
  // Sorting ignores case: the order is Banana, manzana, Pera. By character code "Pera" would come
  // before "manzana" and List(1) would differ.
  f.CmbSearch.Sorted(true);
  for (auto* t : {"Pera", "manzana", "Banana"}) f.CmbSearch.AddItem(t);
  EXPECT_EQ(f.CmbSearch.List(0), "Banana");
  EXPECT_EQ(f.CmbSearch.List(1), "manzana");
  EXPECT_EQ(f.CmbSearch.NewIndex(), 0);  // where Banana went
  // Neither the sorted insertions nor their moving of items may select an entry or touch the text
  // being typed.
  EXPECT_EQ(f.CmbSearch.ListIndex(), -1);
  EXPECT_EQ(f.CmbSearch.Text(), "caja");
  f.eventos.clear();
  // Exactly one Change is expected for a text set by code, which is why the log is compared whole.
  f.CmbSearch.Text("rojo");
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"Change:rojo"}));

  // Drop-down list: ListIndex raises Click; Text selects an item or fails with 383.
  f.CboLista.AddItem("SQL Server");
  f.CboLista.AddItem("ORACLE");
  f.CboLista.ItemData(1, 42);
  EXPECT_EQ(f.CboLista.ListIndex(), -1);
  f.eventos.clear();
  f.CboLista.ListIndex(1);
  // Setting the index it already has raises nothing: the two calls leave a single "CboClick:1".
  f.CboLista.ListIndex(1);
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"CboClick:1"}));
  EXPECT_EQ(f.CboLista.ItemData(f.CboLista.ListIndex()), 42);
  // The search ignores case, so "sql server" finds "SQL Server" at index 0.
  f.CboLista.Text("sql server");
  EXPECT_EQ(f.CboLista.ListIndex(), 0);
  try {
    f.CboLista.Text("Access");
    // FAIL() returns from the test, so a call that raises no error cannot reach the checks below.
    FAIL();
  } catch (const kes::Error& e) {
    EXPECT_EQ(e.Number, 383);
  }
  EXPECT_EQ(f.CboLista.ListCount(), 2);
  // Clearing also drops the selection: the index goes from 0 back to -1.
  f.CboLista.Clear();
  EXPECT_EQ(f.CboLista.ListCount(), 0);
  EXPECT_EQ(f.CboLista.ListIndex(), -1);

  // List box: selecting the first entry by code raises Click.
  f.lstBases.AddItem("GESTION / SRV01");
  f.lstBases.AddItem("PRUEBA / SRV02");
  f.eventos.clear();
  f.lstBases.ListIndex(0);
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"lstClick:GESTION / SRV01"}));
}

// A reusable box that goes leaves its widget, reset, to the next box of the same form and name:
// that box is what a new one is, and only its own control hears it. A box whose list was
// made is not kept.
TEST(Controles, AKeptComboBoxIsWhatANewOneIs) {
  // A small form whose name is a parameter, as the name decides which forms share kept boxes. Its
  // array starts with element 0, and the handlers log the index, so the log tells which element
  // heard the event.
  struct FrmCaja : Formulario {
    ControlArray<ComboBox> Caja{this, "Caja", 1};
    std::vector<std::string> eventos;
    explicit FrmCaja(const char* nombre) : Formulario(nombre) {
      Move(0, 0, 6000, 3000);
      Caja.Change = [this](int i) { eventos.push_back("Change" + std::to_string(i) + ":" + Caja(i).Text()); };
      Caja.Click = [this](int i) { eventos.push_back("Click" + std::to_string(i)); };
    }
  };
  // Everything a used box could carry over to the next one: contents, text, undo history, flags,
  // tooltip, place and font. lista tells whether its popup view has been made.
  struct Estado {
    int items, indice;
    QString texto, consejo;
    bool editable, deshacer, solo_lectura, fuente_propia, activo, lista, completer;
    QPoint pos;
    QSize tam;
    QFont fuente;
    Qt::FocusPolicy foco;
    bool operator==(const Estado&) const = default;
  };
  // Looks for the view with findChild and never calls view(), which would create the list and so
  // change the very state being measured.
  auto estado = [](ComboBox& c) {
    auto* q = static_cast<QComboBox*>(c.Widget());
    QLineEdit* e = q->lineEdit();
    return Estado{q->count(), q->currentIndex(), q->currentText(), q->toolTip(),
                  q->isEditable(), e && e->isUndoAvailable(), e && e->isReadOnly(), q->testAttribute(Qt::WA_SetFont),
                  q->isEnabled(), q->findChild<QAbstractItemView*>() != nullptr, q->completer() != nullptr,
                  q->pos(), q->size(), q->font(), q->focusPolicy()};
  };
  // What a new box is: one of a form whose boxes are never kept.
  FrmCaja nueva("FrmCajaNueva");
  nueva.Show();
  ComboBox& fresca = nueva.Caja(0);
  // A copy taken before the box is used, since fresca itself is typed into further down.
  const Estado nuevo = estado(fresca);

  // Held by pointer so that the form can be destroyed in the middle of the test while the rest
  // goes on.
  auto usada = std::make_unique<FrmCaja>("FrmCajaKept");
  usada->Show();
  ComboBox& vieja = usada->Caja.Load(1);
  vieja.Reutilizable(true);
  vieja.Visible(true);
  // Each step from here leaves a trace that the reset has to undo: position and size, items, text
  // and undo history, read-only, tooltip, disabled. The typing comes before Locked and
  // Enabled(false), which would keep the keys out.
  vieja.Move(1500, 400, 1000, 315);
  vieja.AddItem("uno");
  vieja.AddItem("dos");
  Clic(vieja);
  Teclear(vieja, "abc");
  vieja.Locked(true);
  vieja.ToolTipText("F5 realiza nueva busqueda");
  vieja.Enabled(false);
  // A QPointer turns null when its widget is deleted, so after the form goes it tells whether the
  // box was kept, without touching freed memory.
  QPointer<QWidget> guardada = vieja.Widget();
  usada.reset();
  ASSERT_TRUE(guardada) << "kept";

  FrmCaja otra("FrmCajaKept");
  otra.Show();
  ComboBox& tomada = otra.Caja(0);  // the first box the form makes takes it
  // The box served element 1 and now serves element 0: the array's name counts for the match, not
  // the index.
  EXPECT_EQ(tomada.Widget(), guardada.data());
  // Checked before anything is done to the box, so this is its state as handed over.
  EXPECT_TRUE(estado(tomada) == nuevo) << "text " << estado(tomada).texto.toStdString() << ", items "
                                      << estado(tomada).items;
  // The old form is gone, so the box must have been given the new form's surface as its parent.
  EXPECT_EQ(tomada.Widget()->parentWidget(), otra.Superficie());
  // Only the new control hears it, as a new box's control does.
  for (ComboBox* c : {&fresca, &tomada}) {
    // The same actions on a fresh box and on the kept one. Both are element 0 of their forms, so
    // their logs can be compared entry by entry.
    c->Visible(true);
    Clic(*c);
    Teclear(*c, "x");
    c->AddItem("tres");
    c->ListIndex(0);
  }
  // Equal logs mean that each event reaches the new control once: a connection left over or lost
  // would make them differ.
  EXPECT_EQ(otra.eventos, nueva.eventos);
  EXPECT_EQ(otra.eventos.front(), "Change0:x");
  EXPECT_EQ(tomada.Text(), "tres");

  // A box whose list was made (a colour or a font of its own makes it too) goes with its control.
  ComboBox& cargada = otra.Caja.Load(1);
  cargada.Reutilizable(true);
  // Marking the box reusable is not enough: the colour makes the list, and that rules out keeping
  // it.
  cargada.BackColor(0xFFFF00);
  QPointer<QWidget> con_lista = cargada.Widget();
  otra.Caja.Unload(1);
  // The QPointer is null because Unload deleted the widget together with its control.
  EXPECT_FALSE(con_lista) << "the box with its list is not kept";
}

TEST(Controles, CheckAndOptionButtons) {
  FrmControles f;
  f.Show();
  // Setting the value by code raises Click as well, which is why the log below starts with
  // "chkClick:2" before any mouse click.
  f.chkExento.Value(vbGrayed);
  EXPECT_EQ(f.chkExento.Value(), vbGrayed);
  Clic(f.chkExento);  // a click from greyed ticks it
  EXPECT_EQ(f.chkExento.Value(), vbChecked);
  Clic(f.chkExento);
  EXPECT_EQ(f.chkExento.Value(), vbUnchecked);
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"chkClick:2", "chkClick:1", "chkClick:0"}));
  // The valid values are 0, 1 and 2; anything else raises an error.
  EXPECT_THROW(f.chkExento.Value(3), kes::Error);

  f.optA.Value(true);
  // Both buttons sit directly on the form and so make one group: clicking optB clears optA without
  // code.
  Clic(f.optB);
  EXPECT_TRUE(f.optB.Value());
  EXPECT_FALSE(f.optA.Value());
}

TEST(Controles, ControlArrayElementsLoadedAtRunTime) {
  FrmControles f;
  // Set before Load, which copies the properties of the lowest element, here 0, into the new one.
  f.Txt(0).Move(0, 500, 1200, 315);
  f.Txt(0).MaxLength(3);
  f.Txt(0).Tag("V_TA_Tecnicos");
  f.Show();
  // Index 1 is skipped on purpose of the checks below: the array has a gap, and asking for the
  // missing element must fail.
  TextBox& t = f.Txt.Load(2);
  EXPECT_FALSE(t.Visible());  // a loaded element starts hidden, with the lowest's properties
  EXPECT_EQ(t.Index(), 2);
  EXPECT_EQ(t.Tag(), "V_TA_Tecnicos");
  EXPECT_EQ(t.Width(), f.Txt(0).Width());
  // A hidden box cannot take the focus, so it is shown before SetFocus and the typing.
  t.Visible(true);
  t.Left(1500);
  t.SetFocus();
  Teclear(t, "abcd");
  // The copied MaxLength of 3 stops the fourth letter.
  EXPECT_EQ(t.Text(), "abc");
  EXPECT_EQ(f.eventos.front(), "KeyPress(2,97)");
  // Count is how many elements there are, 0 and 2; UBound is the highest index. With the gap both
  // happen to be 2.
  EXPECT_EQ(f.Txt.Count(), 2);
  EXPECT_EQ(f.Txt.UBound(), 2);

  // Runs an action and gives the number of the error it raises, or 0 if it raises none. Both
  // returns must have the same type, hence 0L.
  auto numero = [](auto&& accion) {
    try {
      accion();
    } catch (const kes::Error& e) {
      return e.Number;
    }
    return 0L;
  };
  // The three errors differ: 360 for an index already loaded, 340 for an element that does not
  // exist, 362 for unloading one that was made with the form and not by Load.
  EXPECT_EQ(numero([&] { f.Txt.Load(2); }), 360);
  EXPECT_EQ(numero([&] { f.Txt(1); }), 340);
  EXPECT_EQ(numero([&] { f.Txt.Unload(0); }), 362);
  f.Txt.Unload(2);
  EXPECT_FALSE(f.Txt.Existe(2));
}

// A derived form's frame holding elements of an array its base declares: the frame goes
// first, its elements after it.
// The limit is the user's: text set by code stays whole, a new limit cuts nothing, and what is
// typed or pasted is cut to the room left; a text over the limit can still be edited down.
TEST(Controles, ATextBoxLimitsWhatIsTypedOrPastedNotWhatCodeSets) {
  FrmControles f;
  TextBox t{&f, "Codigo"}, notas{&f, "Notas"};
  notas.MultiLine(true);
  t.Move(0, 500, 1200, 315);
  notas.Move(0, 900, 1200, 615);
  int cambios = 0;
  t.Change = [&] { ++cambios; };
  t.MaxLength(4);
  f.Show();
  // Five characters against a limit of 4: code may exceed it.
  t.Text("CHEQ1");
  EXPECT_EQ(t.Text(), "CHEQ1");
  t.MaxLength(3);
  EXPECT_EQ(t.Text(), "CHEQ1");
  t.SetFocus();
  t.SelStart(5);
  // The texts set by code above raised Change too, so the count starts again for what is typed.
  cambios = 0;
  // Five characters with a limit of 3 leave no room: the letter is dropped and no Change is
  // raised.
  Teclear(t, "x");
  EXPECT_EQ(t.Text(), "CHEQ1");
  EXPECT_EQ(cambios, 0);
  // Deleting works above the limit: CHEQ, CHE, CH, each with its Change.
  Teclear(t, "\b\b\b");
  EXPECT_EQ(t.Text(), "CH");
  // Two characters leave room for one, so "a" goes in and "b" and "c" are lost. With the three
  // deletions that makes 4 changes.
  Teclear(t, "abc");
  EXPECT_EQ(t.Text(), "CHa");
  EXPECT_EQ(cambios, 4);

  // Pasted at the caret or over a selection: only what fits, the caret after it.
  QApplication::clipboard()->setText("XYZ");
  t.Text("ab");
  t.SelStart(1);
  // The limit is 3 and the box holds 2, so only the "X" of "XYZ" fits, put at position 1 with the
  // caret after it.
  PulsarTecla(t, 'V', vbCtrlMask);
  EXPECT_EQ(t.Text(), "aXb");
  EXPECT_EQ(t.SelStart(), 2);
  t.SelStart(0);
  // The selected characters count as room: 3 less 2 leaves one, so "XY" fits in their place and
  // "b" stays.
  t.SelLength(2);
  PulsarTecla(t, 'V', vbCtrlMask);
  EXPECT_EQ(t.Text(), "XYb");
  // 0 means no limit, so the whole clipboard goes in.
  t.MaxLength(0);
  t.Text("ab");
  t.SelStart(2);
  PulsarTecla(t, 'V', vbCtrlMask);
  EXPECT_EQ(t.Text(), "abXYZ");

  // A multi-line box counts a line break as two.
  notas.MaxLength(6);
  // Eight characters counting the break as two, over the limit of 6, yet kept whole because code
  // sets them.
  notas.Text("uno\r\ndos");
  EXPECT_EQ(notas.Text(), "uno\r\ndos");
  notas.Text("a\r\nb");
  notas.SetFocus();
  // The text is 1 + 2 + 1 = 4 long, which leaves room for two. Ctrl+End puts the caret after "b",
  // so "c" and "d" go in and "e" does not.
  PulsarTecla(notas, vbKeyEnd, vbCtrlMask);
  Teclear(notas, "cde");
  EXPECT_EQ(notas.Text(), "a\r\nbcd");
}

TEST(Controles, ElementsOnAFrameThatIsDestroyedFirstGoCleanly) {
  // The array belongs to the base and the frame to the derived form. C++ destroys the derived
  // members first, so Marco goes while Campos still has elements placed on it.
  struct Base : Formulario {
    ControlArray<TextBox> Campos{this, "Campos"};
    Base() : Formulario("Base") {}
  };
  struct Derivada : Base {
    Frame Marco{this, "Marco"};
    Derivada() {
      // Crear names the index and the container, so these elements belong to the base's array but
      // live on the derived form's frame.
      Campos.Crear(0, &Marco).Text("1");
      Campos.Crear(1, &Marco);
    }
  };
  auto f = std::make_unique<Derivada>();
  f->Show();
  EXPECT_EQ(&f->Campos(0).Container(), static_cast<Contenedor*>(&f->Marco));
  f->Unload();
  // Runs the destructors in the order that matters: Marco, then Campos. Reaching the end without a
  // crash is the result being tested.
  f.reset();
  SUCCEED() << "no use of the destroyed frame";
}

// Shown within the form: the control and every frame up to it, before and after the form shows.
TEST(Controles, VisibleWithinTheFormAsksEveryFrameUpToTheForm) {
  // Campo is two frames deep and Suelto is directly on the form. Each container is declared before
  // what it holds, because the controls take its address when they are built.
  struct Forma : Formulario {
    Frame Externo{this, "Externo"};
    Frame Interno{&Externo, "Interno"};
    TextBox Campo{&Interno, "Campo"};
    TextBox Suelto{this, "Suelto"};
    Forma() : Formulario("Forma") {}
  } f;
  for (bool mostrada : {false, true}) {
    // Names the pass, before or after Show, in the message of a failed check.
    SCOPED_TRACE(mostrada);
    if (mostrada) f.Show();
    // The flags are set again at the start of each pass because the previous one ends with Campo
    // hidden.
    f.Externo.Visible(true);
    f.Interno.Visible(true);
    f.Campo.Visible(true);
    EXPECT_TRUE(f.Campo.VisibleEnFormulario());
    EXPECT_TRUE(f.Suelto.VisibleEnFormulario());
    // Hiding the outermost frame reaches Campo through Interno, although the Visible flags of both
    // remain true.
    f.Externo.Visible(false);
    EXPECT_FALSE(f.Campo.VisibleEnFormulario());
    EXPECT_TRUE(f.Campo.Visible()) << "its own flag stays";
    EXPECT_FALSE(f.Interno.VisibleEnFormulario());
    f.Externo.Visible(true);
    // Now the frame in the middle is hidden: what it holds disappears from the form, while the
    // frame around it does not.
    f.Interno.Visible(false);
    EXPECT_FALSE(f.Campo.VisibleEnFormulario());
    EXPECT_TRUE(f.Externo.VisibleEnFormulario());
    f.Interno.Visible(true);
    f.Campo.Visible(false);
    EXPECT_FALSE(f.Campo.VisibleEnFormulario());
  }
  f.Unload();
}

TEST(Controles, ListViewReport) {
  FrmControles f;
  auto& lv = f.ListView1;
  // An index of -1 adds at the end, and an empty key leaves the column without one.
  lv.ColumnHeaders.Add(-1, "", "Codigo", 900);
  lv.ColumnHeaders.Add(-1, "", "Descripcion", 3000);
  // A column starts where the previous ones end: the first is 900 wide, so the second is at 900.
  EXPECT_EQ(lv.ColumnHeaders(2).Left(), 900);
  EXPECT_EQ(lv.ColumnHeaders(2).Width(), 3000);
  EXPECT_EQ(lv.ColumnHeaders(2).Position(), 2);
  lv.Checkboxes(true);
  // The rows go in unsorted as KB, Ka, KC, so "Ka" has index 2. The lower-case "a" is there to
  // show that sorting ignores case.
  for (auto [c, d] : {std::pair{"B", "Banco"}, {"a", "Arena"}, {"C", "Cemento"}}) lv.ListItems.Add(-1, "K" + std::string(c), c).SubItems(1, d);
  f.Show();
  EXPECT_EQ(lv.ListItems.Count(), 3);
  EXPECT_EQ(lv.ListItems("Ka").Index(), 2);
  // Neither adding rows nor showing the form selects one.
  EXPECT_EQ(lv.SelectedItem(), nullptr);

  // Column clicks sort by that column, ascending then descending (text, case ignored).
  ClicColumna(lv, 1);
  EXPECT_EQ(lv.ListItems(1).Text(), "C");
  // The order flips back to ascending and the key becomes 1: Arena, Banco, Cemento. Item indexes
  // follow the sorted order.
  ClicColumna(lv, 2);
  EXPECT_EQ(lv.SortKey(), 1);
  EXPECT_EQ(lv.ListItems(1).SubItems(1), "Arena");
  EXPECT_EQ(lv.ListItems(3).SubItems(1), "Cemento");

  // Selection, check boxes and cell looks.
  ListItem& b = lv.ListItems("KB");
  b.Selected(true);
  EXPECT_EQ(lv.SelectedItem(), &b);
  f.eventos.clear();
  // Ticks the box as the user would; only ItemCheck may come, with no ItemClick beside it.
  MarcarFila(lv, b, true);
  EXPECT_TRUE(b.Checked());
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"ItemCheck:B"}));
  // The looks belong to one cell: a bold subitem leaves its item's own text plain.
  b.ListSubItems(1).Bold(true);
  b.ListSubItems(1).ForeColor(vbRed);
  EXPECT_TRUE(b.ListSubItems(1).Bold());
  EXPECT_EQ(b.ListSubItems(1).ForeColor(), vbRed);
  EXPECT_FALSE(b.Bold());
  f.eventos.clear();
  ClicFila(lv, lv.ListItems("KC"));
  EXPECT_EQ(lv.SelectedItem()->Text(), "C");
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"ItemClick:C"}));

  // A label edit that the form cancels leaves the text as it was.
  f.eventos.clear();
  // cancelar_edicion is still 1, so the editor must not open and only BeforeLabelEdit is logged.
  lv.StartLabelEdit();
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"BeforeLabelEdit"}));
  EXPECT_EQ(lv.SelectedItem()->Text(), "C");
  f.cancelar_edicion = 0;
  // The other way to refuse: the editor opens, but the new text is rejected when the edit ends.
  lv.AfterLabelEdit = [](int& Cancel, const std::string&) { Cancel = 1; };
  lv.StartLabelEdit();
  // An open editor takes the focus, and that is how it is found. Focus still on the list, or
  // nowhere, means that none was opened.
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, lv.Widget());
  ASSERT_NE(editor, nullptr);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  static_cast<QLineEdit*>(editor)->setText("Otro");
  QApplication::sendEvent(editor, &enter);
  EXPECT_EQ(lv.ListItems("KC").Text(), "C");

  try {
    lv.ListItems.Add(-1, "KB", "repetido");
    FAIL();
  } catch (const kes::Error& e) {
    EXPECT_EQ(e.Number, 35602);
  }
  // With two columns the only subitem is 1; writing to 2 raises an error rather than adding a
  // column.
  EXPECT_THROW(b.SubItems(2, "sin columna"), kes::Error);
  lv.ListItems.Clear();
  EXPECT_EQ(lv.ListItems.Count(), 0);
  EXPECT_EQ(lv.SelectedItem(), nullptr);
}

TEST(Controles, ListViewTakesTenThousandRows) {
  FrmControles f;
  auto& lv = f.ListView1;
  lv.ColumnHeaders.Add(-1, "", "Codigo", 900);
  lv.ColumnHeaders.Add(-1, "", "Descripcion", 3000);
  f.Show();
  lv.Sorted(true);
  // The codes are added in rising order to a descending list, so each new row belongs before all
  // those already there.
  lv.SortOrder(lvwDescending);
  for (int i = 0; i < 10000; ++i) {
    char c[8];
    std::snprintf(c, sizeof c, "%05d", i);
    // Add returns the item itself, so the subitem goes to the right row wherever sorting has
    // placed it. The five digits and their final null fit in the 8 bytes of c.
    lv.ListItems.Add(-1, "", c).SubItems(1, std::string("Articulo ") + c);
  }
  EXPECT_EQ(lv.ListItems.Count(), 10000);
  EXPECT_EQ(lv.ListItems(1).Text(), "09999");
  EXPECT_EQ(lv.ListItems(10000).SubItems(1), "Articulo 00000");
  // Scrolling to a row in the middle and letting the list paint must not disturb the order.
  lv.ListItems(5000).EnsureVisible();
  DoEvents();
  EXPECT_EQ(lv.ListItems(5000).Index(), 5000);
}

TEST(Controles, TreeViewNodes) {
  FrmControles f;
  auto& n = f.TreeV.Nodes;
  f.TreeV.Checkboxes(true);
  // Add takes the key of a related node, the relation to it, and then the new node's own key and
  // text. With no related node it makes a root.
  n.Add("", tvwLast, "A", "Consulta...");
  n.Add("A", tvwChild, "A1", "1 - Insumos");
  n.Add("A", tvwChild, "A2", "2 - Servicios");
  n.Add("A1", tvwChild, "A10", "10 - Chapas");
  n.Add("A1", tvwChild, "A11", "11 - Perfiles");
  // tvwPrevious puts the node just before A10 and under the same parent, so A1's children are A09,
  // A10, A11.
  n.Add("A10", tvwPrevious, "A09", "09 - Bulones");
  // tvwFirst is relative to A's siblings, the roots, so B goes ahead of A and not inside it.
  n.Add("A", tvwFirst, "B", "Otra raiz");
  EXPECT_EQ(n.Count(), 7);
  EXPECT_EQ(n(4).Key(), "A10");  // index: order of addition
  Node& a1 = n("A1");
  EXPECT_EQ(a1.Children(), 3);
  EXPECT_EQ(a1.Child()->Key(), "A09");
  EXPECT_EQ(a1.Child()->Next()->Key(), "A10");
  EXPECT_EQ(n("A11").Next(), nullptr);
  EXPECT_EQ(n("A11").Parent(), &a1);
  EXPECT_EQ(n("A").Parent(), nullptr);
  EXPECT_EQ(n("B").Next()->Key(), "A");
  auto numero = [](auto&& accion) {
    try {
      accion();
    } catch (const kes::Error& e) {
      return e.Number;
    }
    return 0L;
  };
  // 35601 is for a related node that does not exist, 35602 for a key already in use.
  EXPECT_EQ(numero([&] { n.Add("AX", tvwChild, "AY", "huerfano"); }), 35601);
  EXPECT_EQ(numero([&] { n.Add("A", tvwChild, "A1", "repetido"); }), 35602);

  f.Show();
  n("A").Expanded(true);
  // Only A was expanded by code; to show A11 its parent A1 must be opened too, which the next
  // check confirms.
  n("A11").EnsureVisible();
  EXPECT_TRUE(a1.Expanded());
  f.eventos.clear();
  // Ticks A1 as the user would. The form's NodeCheck handler then carries the state to A10 and
  // A11, while A2, a sibling, stays as it was.
  MarcarNodo(f.TreeV, a1, true);
  EXPECT_TRUE(n("A10").Checked());
  EXPECT_TRUE(n("A11").Checked());
  EXPECT_FALSE(n("A2").Checked());
  EXPECT_EQ(f.eventos.front(), "NodeCheck:A1");
  f.eventos.clear();
  ClicNodo(f.TreeV, n("A2"));
  EXPECT_EQ(f.TreeV.SelectedItem(), &n("A2"));
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"NodeClick:A2"}));
  n("A10").Selected(true);  // by code: no NodeClick
  EXPECT_EQ(f.eventos.size(), 1u);

  // Removing a node takes its descendants along: A1, A09, A10 and A11 go, and 3 of the 7 are left.
  n.Remove("A1");
  EXPECT_EQ(n.Count(), 3);
  EXPECT_EQ(numero([&] { n("A10"); }), 35601);
  // Indexes close up after a removal: with A1 gone, A2 moves from 3 to 2.
  EXPECT_EQ(n("A2").Index(), 2);
}

TEST(Controles, TreeViewLabelEditCanBeCancelledAtEitherEnd) {
  FrmControles f;
  auto& n = f.TreeV.Nodes;
  n.Add("", tvwLast, "A", "Tablas");
  n.Add("A", tvwChild, "A1", "Bancos");
  // Both ends start out cancelled. The handlers hold references to these, so assigning them
  // changes the next edit.
  int antes = 1, despues = 1;
  std::vector<std::string> editados;
  f.TreeV.BeforeLabelEdit = [&](int& Cancel) { Cancel = antes; };
  f.TreeV.AfterLabelEdit = [&](int& Cancel, const std::string& NewString) {
    editados.push_back(NewString);
    Cancel = despues;
  };
  f.Show();
  n("A").Expanded(true);
  n("A1").Selected(true);
  // The editor opens only when the start is not cancelled; the new text stays only when the end is not.
  auto editar = [&](const char* texto) {
    f.TreeV.StartLabelEdit();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The focus may be on some other line edit, so the one found must also be inside the tree to
    // count as its editor.
    if (!editor || !f.TreeV.Widget()->isAncestorOf(editor)) return false;
    editor->setText(texto);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(editor, &enter);
    DoEvents();  // the editor commits and closes through a queued call
    return true;
  };
  EXPECT_FALSE(editar("Otro"));
  antes = 0;
  EXPECT_TRUE(editar("Otro"));
  EXPECT_EQ(n("A1").Text(), "Bancos");
  despues = 0;
  EXPECT_TRUE(editar("Cajas"));
  EXPECT_EQ(n("A1").Text(), "Cajas");
  // The first attempt never reached AfterLabelEdit. The second did, with its proposed text,
  // although it was cancelled.
  EXPECT_EQ(editados, (std::vector<std::string>{"Otro", "Cajas"}));
  // By default a click does not edit; tvwAutomatic makes a click on the selected node do it.
  EXPECT_EQ(f.TreeV.LabelEdit(), tvwManual);
  f.TreeV.LabelEdit(tvwAutomatic);
  EXPECT_EQ(f.TreeV.LabelEdit(), tvwAutomatic);
}

TEST(Controles, StatusBarPanelsByKeyAndTimer) {
  FrmControles f;
  for (auto* k : {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "MENSAJE"}) f.sbStatusBar.Panels.Add(-1, k);
  f.sbStatusBar.Panels("SERVER").Text("Srv: srv01");
  f.sbStatusBar.Panels("SERVER").ToolTipText("Srv: srv01");
  // Panels can be reached by key or by position from 1: SERVER, the second added, is Panels(2).
  EXPECT_EQ(f.sbStatusBar.Panels(2).Text(), "Srv: srv01");
  EXPECT_EQ(f.sbStatusBar.Panels("SERVER").ToolTipText(), "Srv: srv01");
  EXPECT_THROW(f.sbStatusBar.Panels("NADA"), kes::Error);
  f.Show();
  // Checked once the form is shown: the bar lies along the bottom edge and takes the full width.
  EXPECT_EQ(f.sbStatusBar.Top() + f.sbStatusBar.Height(), f.ScaleHeight());
  EXPECT_EQ(f.sbStatusBar.Width(), f.ScaleWidth());

  // The timer runs only while events are processed.
  f.Timer1.Interval(1);
  EXPECT_TRUE(f.eventos.empty());
  // The loop stops at the first event or after 2000 rounds, so a timer that never fires fails the
  // check below instead of hanging the test.
  for (int i = 0; i < 2000 && f.eventos.empty(); ++i) DoEvents();
  EXPECT_FALSE(f.eventos.empty());
  f.Timer1.Enabled(false);
}

TEST(Controles, QtMessageBoxHasSpanishButtonsAndTheStyleDefault) {
  MensajesQt m;
  std::vector<std::string> textos;
  std::string por_defecto, titulo;
  // MsgBox does not return until the box is answered, so the inspection is queued beforehand and
  // runs inside the box's own event loop. Clicking "No" there is what lets the call return.
  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    titulo = caja->windowTitle().toStdString();
    for (auto* b : caja->buttons()) textos.push_back(b->text().toStdString());
    por_defecto = caja->defaultButton()->text().toStdString();
    for (auto* b : caja->buttons())
      if (b->text() == "No") b->click();
  });
  // DefaultButton2 picks the second button, which for YesNo is "No".
  int r = m.MsgBox("Confirma la baja de este registro?", vb::YesNo + vb::Exclamation + vb::DefaultButton2, "Atención!");
  EXPECT_EQ(r, vb::No);
  EXPECT_EQ(titulo, "Atención!");
  EXPECT_EQ(textos, (std::vector<std::string>{"Sí", "No"}));
  EXPECT_EQ(por_defecto, "No");

  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    textos.clear();
    for (auto* b : caja->buttons()) textos.push_back(b->text().toStdString());
    // The style names no default, so the first button is it: clicking it must return Abort.
    caja->defaultButton()->click();
  });
  EXPECT_EQ(m.MsgBox("Error", vb::AbortRetryIgnore, "Aviso al Operador"), vb::Abort);
  EXPECT_EQ(textos, (std::vector<std::string>{"Anular", "Reintentar", "Omitir"}));
}

TEST(Controles, ListViewWithGridLinesStillPaintsTheSelectedRow) {
  FrmControles f;
  auto& lv = f.ListView1;
  lv.ColumnHeaders.Add(-1, "", "Codigo", 900);
  lv.ColumnHeaders.Add(-1, "", "Descripcion", 3000);
  lv.FullRowSelect(true);
  // Without focus the list must still show its selection, as the colour read below is that of the
  // selected row.
  lv.HideSelection(false);
  lv.GridLines(true);
  for (const char* c : {"A", "B", "C"}) lv.ListItems.Add(-1, "", c).SubItems(1, "fila");
  f.Show();
  lv.ListItems(2).Selected(true);
  DoEvents();
  auto* vista = qobject_cast<QTreeView*>(lv.Widget());
  ASSERT_NE(vista, nullptr);
  // The model counts from 0, so this is the second column of ListItems(2). That column is
  // highlighted only because FullRowSelect is on.
  QRect fila = vista->visualRect(vista->model()->index(1, 1));
  QImage img = vista->viewport()->grab().toImage();
  // A point three quarters along the cell, away from the short text at its left, so that the
  // background is sampled and not a letter.
  QColor centro = img.pixelColor(fila.center() + QPoint(fila.width() / 4, 0));
  EXPECT_EQ(centro, vista->palette().color(QPalette::Active, QPalette::Highlight)) << centro.name().toStdString();
}

TEST(Controles, ListViewItemsShowTheirSmallIcon) {
  FrmControles f;
  auto& lv = f.ListView1;
  lv.ColumnHeaders.Add(-1, "", "Archivo", 3000);
  ListItem& item = lv.ListItems.Add(-1, "", "manual.pdf");
  // Without image lists a picture is refused.
  EXPECT_EQ(kes::test::NumeroError([&] { item.Icon(1); }), 35613);
  EXPECT_EQ(kes::test::NumeroError([&] { item.SmallIcon(1); }), 35613);
  ImageList imagenes(&f, "ImageList1");
  QPixmap rojo(16, 16);
  rojo.fill(Qt::red);
  imagenes.ListImages.Add(-1, "", Picture(rojo));
  lv.Icons(&imagenes);
  lv.SmallIcons(&imagenes);
  // The list holds a single picture, so 2 is out of range; this is a different error from having
  // no list at all.
  EXPECT_EQ(kes::test::NumeroError([&] { item.SmallIcon(2); }), 35600);
  item.Icon(1);
  item.SmallIcon(1);
  EXPECT_EQ(item.Icon(), 1);
  EXPECT_EQ(item.SmallIcon(), 1);
  f.Show();
  auto* vista = static_cast<QTreeView*>(lv.Widget());
  // The small icon reaches the view as the decoration of the first column, so the test asks the
  // model for what the view would draw.
  QVariant icono = vista->model()->data(vista->model()->index(0, 0), Qt::DecorationRole);
  ASSERT_TRUE(icono.canConvert<QIcon>());
  EXPECT_EQ(icono.value<QIcon>().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
  // 0 takes the picture away, and the model must then give no decoration rather than an empty
  // icon.
  item.SmallIcon(0);
  EXPECT_FALSE(vista->model()->data(vista->model()->index(0, 0), Qt::DecorationRole).isValid());
}

TEST(Controles, ListViewCellsThatDoNotFitKeepTheirDigitsInSight) {
  FrmControles f;
  auto& lv = f.ListView1;
  lv.ColumnHeaders.Add(-1, "", "Izquierda", 1000);
  lv.ColumnHeaders.Add(-1, "", "Derecha", 1000, lvwColumnRight);
  const std::string codigo = std::string(20, ' ') + "98001";
  // One cell to draw: its text, its column (0 aligned left, 1 right) and the condition that the
  // text actually painted must meet.
  struct Caso {
    const char* nombre;
    std::string texto;
    int columna;
    std::function<bool(const QString&)> visto;
  };
  // 0x2026 is the ellipsis. Its place shows which end was cut: at the start for right-aligned text
  // and padded codes, at the end for other text. Leading blanks are given up first, but only when
  // the text does not fit.
  const Caso casos[] = {
      {"padded code: the blanks go", codigo, 0, [](const QString& s) { return s.trimmed() == "98001"; }},
      {"padded code on the right", codigo, 1, [](const QString& s) { return s.trimmed() == "98001"; }},
      {"padded long code: its end", std::string(5, ' ') + "1234567890123456789", 0,
       [](const QString& s) { return s.startsWith(QChar(0x2026)) && s.endsWith("789"); }},
      {"right-aligned text: its end", "Descripción demasiado larga", 1,
       [](const QString& s) { return s.startsWith(QChar(0x2026)) && s.endsWith("larga"); }},
      {"other text: its start", "Descripción demasiado larga", 0,
       [](const QString& s) { return s.startsWith("Descr") && s.endsWith(QChar(0x2026)); }},
      {"what fits stays", "  12", 0, [](const QString& s) { return s == "  12"; }},
  };
  // One row for each case, in the same order, so that row i of the model can be matched with
  // casos[i] below.
  for (const Caso& c : casos) {
    ListItem& it = lv.ListItems.Add();
    if (c.columna == 0) it.Text(c.texto);
    else it.SubItems(1, c.texto);
  }
  f.Show();
  lv.ListItems(1);
  auto* vista = static_cast<QTreeView*>(lv.Widget());
  // Gathers the strings painted in the viewport; the model still holds the full texts, so only the
  // painting shows what was cut.
  const auto textos = kes::test::TextosDibujados(*vista->viewport());
  for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
    const Caso& c = casos[i];
    const QString visto = kes::test::TextoEn(textos, vista->visualRect(vista->model()->index(i, c.columna)));
    EXPECT_TRUE(c.visto(visto)) << c.nombre << ": [" << visto.toStdString() << "]";
  }
}
