#pragma once
// The drive and folder lists. Linux has no drives: the drive list holds "/" and the mount
// points of the other mounted file systems. The folder list shows, as VB's does, the path's
// parents from the root down (List(-1) the path itself, List(-2) its parent, ...) and under
// them the path's sub-folders (List(0) .. List(ListCount - 1), by name, letter case ignored;
// hidden folders, whose names begin with ".", are left out). Every entry is a full path.
#include <functional>
#include <string>
#include <vector>

#include "common/ui/control.h"

namespace kes::ui {

template <class... I>
struct EventosListaCarpetas : EventosControl<I...> {
  std::function<void(I...)> Change;
};

// "/" first, then the other mount points in order.
std::vector<std::string> Unidades();

class DriveListBox : public ControlDe<EventosListaCarpetas> {
 public:
  DriveListBox(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "DriveListBox"; }

  // The selected drive's mount point. Setting a path selects the drive it lies on (error 68
  // when it names none); a change raises Change.
  std::string Drive() const;
  void Drive(const std::string& ruta);
  int ListCount() const;
  std::string List(int index) const;  // "" outside the list
  int ListIndex() const;
  void ListIndex(int i);  // error 380 outside the list; a change raises Change

 protected:
  std::string SelectorEstilo() const override { return "QComboBox"; }
  bool FondoVentana() const override { return true; }
};

class DirListBox : public ControlDe<EventosListaCarpetas> {
 public:
  DirListBox(Contenedor* padre, std::string nombre);
  const char* TypeName() const override { return "DirListBox"; }

  // The folder shown, without a trailing "/" (but "/" itself). Setting it lists the new
  // folder and raises Change when it differs; a folder that does not exist (error 76) or
  // cannot be read (error 75) leaves the list as it was. A double click or Enter on an entry
  // moves there.
  std::string Path() const { return path_; }
  void Path(const std::string& ruta);
  // Sub-folders of Path.
  int ListCount() const { return static_cast<int>(subcarpetas_.size()); }
  // From -(number of parents + 1) to ListCount - 1; "" outside.
  std::string List(int index) const;
  // The selected entry, -1 for Path itself; setting it selects (error 380 outside) and
  // raises Click.
  int ListIndex() const;
  void ListIndex(int i);

 protected:
  std::string SelectorEstilo() const override { return "QListWidget"; }
  bool FondoVentana() const override { return true; }

 private:
  int Fila(int index) const;  // the widget's row of an entry
  std::string path_;
  std::vector<std::string> padres_;  // from the root down to Path
  std::vector<std::string> subcarpetas_;
};

}  // namespace kes::ui
