// The main form's controls, its creation handler, and its destruction.
#include "form/unit1.h"
#include "layout/sheet_layout.h"
#include "layout/window_layout.h"
#include "toolkit/exception.h"

using toolkit::TAlignment;
using toolkit::TColor;

namespace {

TLabel* MakeLabel(TForm1& form, int left, int top, int width, int height, const std::string& caption, TColor colour,
                  bool transparent, TAlignment alignment = TAlignment::taLeftJustify) {
  TLabel* label = form.Add<TLabel>(left, top, width, height);
  label->Caption = caption;
  label->Font.Name = "Arial";
  label->Font.Height = 16;
  label->Font.Color = colour;
  label->Transparent = transparent;
  label->Color = toolkit::clBlack;
  label->Alignment = alignment;
  return label;
}

TPaintBox* MakePaintBox(TForm1& form, const sheet::Box& box) {
  return form.Add<TPaintBox>(box.left, box.top, box.Width(), box.Height());
}

}  // namespace

// config is moved into the member Config, so the code after that has to read Config and not the
// parameter. machine_ is built from Config.settings and Config.observer, and members are
// initialised in the order of their declaration, so Config must stay declared before machine_. The
// machine receives *this before the controls exist; FormCreate starts it at its end.
TForm1::TForm1(toolkit::TApplication& application, sound::TDirectSound& direct_sound, MachineConfig config)
    : TForm(application, layout::kClientWidth, layout::kClientHeight),
      Config(std::move(config)),
      machine_(*this, Config.settings, Config.observer) {
  using namespace std::placeholders;
  Caption = kMainCaption;
  // The form sees each key before the focused control does. Without this the scroll bar, which is
  // given the focus below, would get the keys and FormKeyDown would not run.
  KeyPreview = true;
  Color = toolkit::clBtnFace;
  Font.Name = "ＭＳ Ｐゴシック";
  Font.Height = 12;
  Font.Color = toolkit::clAqua;

  PaintBox1 = MakePaintBox(*this, layout::ReelBox(0));
  PaintBox2 = MakePaintBox(*this, layout::ReelBox(1));
  PaintBox3 = MakePaintBox(*this, layout::ReelBox(2));
  Label1 = MakeLabel(*this, 448, 363, 24, 21, std::to_string(Config.settings.speed), toolkit::clWhite, false,
                     TAlignment::taRightJustify);
  Label2 = MakeLabel(*this, 448, 406, 24, 21, std::to_string(Config.settings.skip), toolkit::clWhite, false,
                     TAlignment::taRightJustify);
  Label3 = MakeLabel(*this, 333, 343, 52, 20, "Speed", toolkit::clWhite, true);
  Label4 = MakeLabel(*this, 333, 387, 36, 20, "Skip", toolkit::clWhite, true);
  PaintBox4 = MakePaintBox(*this, layout::kStopButtons[0]);
  PaintBox5 = MakePaintBox(*this, layout::kStopButtons[1]);
  PaintBox6 = MakePaintBox(*this, layout::kStopButtons[2]);
  PaintBox7 = MakePaintBox(*this, layout::kLever);
  PaintBox8 = MakePaintBox(*this, layout::kDataButton);
  PaintBox9 = MakePaintBox(*this, layout::kTopPanel);
  Label5 = MakeLabel(*this, 336, 95, 93, 17, "PlayGames", toolkit::clYellow, true);
  Label12 = MakeLabel(*this, 336, 50, 93, 17, "BIG Bonus", toolkit::clLime, true);
  Label13 = MakeLabel(*this, 336, 70, 93, 17, "REG Bonus", toolkit::clLime, true);
  // The four number labels are right-justified to a common edge at x = 470 (430 + 40 and 450 +
  // 20), so the digits grow to the left as the counts rise.
  Label20 = MakeLabel(*this, 430, 94, 40, 18, "0", toolkit::clYellow, false, TAlignment::taRightJustify);
  Label21 = MakeLabel(*this, 450, 51, 20, 18, "0", toolkit::clLime, false, TAlignment::taRightJustify);
  Label22 = MakeLabel(*this, 450, 70, 20, 18, "0", toolkit::clLime, false, TAlignment::taRightJustify);
  Label23 = MakeLabel(*this, 336, 112, 105, 17, "TotalGames", toolkit::clYellow, true);
  Label24 = MakeLabel(*this, 430, 113, 40, 18, "0", toolkit::clYellow, false, TAlignment::taRightJustify);
  PaintBox10 = MakePaintBox(*this, layout::kHistoryPanel);
  Label56 = MakeLabel(*this, 17, 396, 104, 17, "", toolkit::clLime, true);
  Label56->Font.Name = "ＭＳ Ｐゴシック";
  Label56->Font.Bold = true;
  Label56->Font.Italic = true;
  ScrollBar1 = Add<TScrollBar>(334, 364, 111, 20);
  // Position first, then the range: the bar runs from 0 to kMaxSpeed. OnChange is still unset
  // here, so placing the initial position does not call machine_.SetSpeed.
  ScrollBar1->SetParams(Config.settings.speed, 0, settings::kMaxSpeed);
  ScrollBar1->LargeChange = 10;
  ScrollBar2 = Add<TScrollBar>(334, 407, 111, 20);
  ScrollBar2->SetParams(Config.settings.skip, 0, settings::kMaxSkip);
  SetFocus(ScrollBar1);

  for (int n = 1; n <= 13; ++n) {
    // Component n sits in slot n - 1, so number 13 is in slot 12, and SoundComponents owns it. The
    // out-of-memory handler has to be in place before FormCreate names the files and calls Init.
    auto buffer = std::make_unique<TDSBuffer>(this, direct_sound);
    buffer->SetChannels(sound::chMono);
    buffer->SetSticky(true);
    buffer->OnOutOfMemory = [this] { Application().MessageBox(kOutOfMemoryMessage, Application().Title); };
    SoundComponents[n - 1] = std::move(buffer);
  }
  // Plain pointers without ownership. They can be taken only after the loop has filled the slots,
  // and would dangle if a slot were given a new object.
  DSBuffer1 = DSBuffer(1), DSBuffer2 = DSBuffer(2), DSBuffer3 = DSBuffer(3), DSBuffer4 = DSBuffer(4);
  DSBuffer5 = DSBuffer(5), DSBuffer6 = DSBuffer(6), DSBuffer7 = DSBuffer(7), DSBuffer8 = DSBuffer(8);
  DSBuffer9 = DSBuffer(9), DSBuffer10 = DSBuffer(10), DSBuffer11 = DSBuffer(11), DSBuffer12 = DSBuffer(12);
  DSBuffer13 = DSBuffer(13);
  // Numbers 9 and 11 are the JAC and BIG music in SoundOf, which repeat until they are stopped.
  DSBuffer9->SetLoop(true);
  DSBuffer11->SetLoop(true);

  Timer1 = std::make_unique<TTimer>(*this);
  Timer1->SetInterval(10);

  // The handlers capture this, so the form must stay at its address as long as the toolkit can
  // call them. The constructor loads no files; pictures and sounds wait for OnCreate.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  OnPaint = [this](TObject* s) { FormPaint(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyUp(s, k, sh); };
  PaintBox4->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBox4MouseDown(s, b, sh, x, y);
  };
  PaintBox5->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBox5MouseDown(s, b, sh, x, y);
  };
  PaintBox6->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBox6MouseDown(s, b, sh, x, y);
  };
  PaintBox7->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBox7MouseDown(s, b, sh, x, y);
  };
  PaintBox8->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBox8MouseDown(s, b, sh, x, y);
  };
  // The data button also needs the release, which is a separate call to the machine; the lever and
  // the stop buttons act on the press alone.
  PaintBox8->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBox8MouseUp(s, b, sh, x, y);
  };
  ScrollBar1->OnChange = [this](TObject* s) { ScrollBar1Change(s); };
  ScrollBar2->OnChange = [this](TObject* s) { ScrollBar2Change(s); };
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
}

TForm1::~TForm1() = default;

// An empty directory gives the bare name, a path relative to the current directory; joining it
// anyway would give "/g01.bmp", at the root. With "assets" the result is "assets/g01.bmp".
std::string TForm1::AssetPath(const std::string& file) const {
  if (Config.asset_dir.empty()) return file;
  return Config.asset_dir + "/" + file;
}

namespace {

// Copies one box of the sheet into a bitmap of its own, so the picture outlives the sheet, which
// is a local of FormCreate. In CopyRect the first rectangle is the target, the second the source.
std::unique_ptr<TBitmap> Cut(TBitmap& sheet_image, const sheet::Box& box) {
  auto image = std::make_unique<TBitmap>(sheet_image.Pixels().Storage(), box.Width(), box.Height());
  image->Canvas().CopyRect({0, 0, box.Width(), box.Height()}, sheet_image.Canvas(),
                           {box.left, box.top, box.right, box.bottom});
  return image;
}

}  // namespace

// Loads what the machine shows and plays, then starts it. An exception on the way leaves before
// the idle handler is set, so no frame runs with half the pictures.
void TForm1::FormCreate(TObject*) {
  // The sheet.
  const std::string sheet_path = AssetPath("g01.bmp");
  TBitmap sheet_image(SurfacePixels(), sheet::kWidth, sheet::kHeight);
  // A sheet of another size is refused by its header, before its pixels cost memory and time.
  sheet_image.LoadFromFile(sheet_path, [&sheet_path](int width, int height) {
    // The boxes are fixed positions on the sheet, so both dimensions must match exactly.
    if (width != sheet::kWidth || height != sheet::kHeight)
      throw toolkit::Exception(sheet_path + ": the asset sheet must be " + std::to_string(sheet::kWidth) + " x " +
                               std::to_string(sheet::kHeight) + " pixels, but it is " + std::to_string(width) + " x " +
                               std::to_string(height));
  });

  // The pictures, in the table's order.
  using sheet::Picture;
  const auto cut = [&sheet_image](Picture p) { return Cut(sheet_image, sheet::BoxOf(p)); };
  BackgroundImage = cut(Picture::Background);
  DigitStrip1 = cut(Picture::DigitStrip1);
  DigitStrip2 = cut(Picture::DigitStrip2);
  TopPanelFlashImage = cut(Picture::TopPanelFlash);
  TopPanelImage = cut(Picture::TopPanel);
  DataButtonImage = cut(Picture::DataButton);
  DataButtonPressedImage = cut(Picture::DataButtonPressed);
  LeverImage = cut(Picture::Lever);
  LeverPulledImage = cut(Picture::LeverPulled);
  StopButtonLitImage = cut(Picture::StopButtonLit);
  StopButtonImage = cut(Picture::StopButton);
  JacLampsSpentImage = cut(Picture::JacLampsSpent);
  JacLampsStartImage = cut(Picture::JacLampsStart);
  BigLampsSpentImage = cut(Picture::BigLampsSpent);
  BigLampsStartImage = cut(Picture::BigLampsStart);
  HistoryBigIcon = cut(Picture::HistoryBigIcon);
  HistoryRegIcon = cut(Picture::HistoryRegIcon);
  // Not cut from the sheet: ShowHistory draws each change into this bitmap and copies it whole to
  // PaintBox10, so earlier rows are kept here.
  HistoryImage =
      std::make_unique<TBitmap>(SurfacePixels(), layout::kHistoryPanel.Width(), layout::kHistoryPanel.Height());
  PayoutMedalImages[0] = cut(Picture::PayoutMedal0);
  PayoutMedalImages[1] = cut(Picture::PayoutMedal1);
  PayoutMedalImages[2] = cut(Picture::PayoutMedal2);
  PayoutMedalImages[3] = cut(Picture::PayoutMedal3);
  BetLampRestImage = cut(Picture::BetLampRest);
  BetLampFlashImage = cut(Picture::BetLampFlash);

  // The symbols, lit then dimmed.
  for (int k = 0; k < sheet::kSymbolCount; ++k) {
    SymbolImages[k] = Cut(sheet_image, sheet::SymbolBox(k));
    DimSymbolImages[k] = Cut(sheet_image, sheet::DimSymbolBox(k));
  }

  // The reel images; the symbol pictures are not needed afterwards.
  BuildReelImages();
  for (int k = 0; k < sheet::kSymbolCount; ++k) {
    SymbolImages[k].reset();
    DimSymbolImages[k].reset();
  }

  // The empty history panel.
  toolkit::TCanvas& history = HistoryImage->Canvas();
  history.Brush.Color = toolkit::clBlack;
  history.Pen.Color = toolkit::clSilver;
  history.Pen.Width = 1;
  // The pen draws the silver frame, the brush fills the inside black. Code that clears a row later
  // must stay off the frame, as ScrollUp does with 1 and kPanelWidth - 1.
  history.Rectangle(0, 0, layout::kHistoryPanel.Width(), layout::kHistoryPanel.Height());

  // The sound components and their files.
  for (int n = 1; n <= 13; ++n) {
    TDSBuffer* buffer = DSBuffer(n);
    buffer->Release();
    // The names have two digits: 9 gives w09.wav, 10 gives w10.wav. Init takes no argument, so the
    // name has to be set before it.
    buffer->SetFileName(AssetPath((n < 10 ? "w0" : "w") + std::to_string(n) + ".wav"));
    buffer->Init();
  }
  // Set again because the components have just been through Release and Init; the music must loop
  // whatever those did to the flag.
  DSBuffer9->SetLoop(true);
  DSBuffer11->SetLoop(true);

  // The initial state, and the frames from the first idle moment on.
  ReelBoxes = {PaintBox1, PaintBox2, PaintBox3};
  StopButtonBoxes = {PaintBox4, PaintBox5, PaintBox6};
  // RunFrame hands back Done = false, which asks for another idle call, so the frames follow one
  // another without a timer.
  Application().OnIdle = [this](TObject* s, bool& done) { RunFrame(s, done); };
  machine_.Start();
}

// Each sound is stopped before it is released. The reel pictures and the background are freed
// here; the other pictures go with the form's members.
void TForm1::FormDestroy(TObject*) {
  for (int n = 1; n <= 13; ++n) {
    DSBuffer(n)->Stop();
    DSBuffer(n)->Release();
  }
  for (ReelImages& reel : ReelPictures) {
    reel.Image.reset();
    reel.DimImage.reset();
  }
  BackgroundImage.reset();
}
