import {
  AArrowDown,
  AArrowUp,
  Braces,
  ClipboardPaste,
  Copy,
  Download,
  FoldHorizontal,
  Keyboard,
  LoaderCircle,
  PackageOpen,
  Quote,
  Trash2,
  Upload,
  Wrench,
  Zap,
  type LucideIcon,
} from "lucide-react";
import { useRef, useState } from "react";

import { runCommand } from "../shell/commands/runCommand";
import { useLocale } from "../shell/i18n/useLocale";
import { MAX_FONT_SIZE, MIN_FONT_SIZE } from "../shell/preferences";
import { useEscapeClose, usePressOutside } from "../shell/usePopup";
import { useProgramRules } from "../state/useProgramRules";
import type { TransformName } from "../state/workspace";

export interface ToolbarProps {
  compact: boolean;
  performanceMode: boolean;
  fixing: boolean;
  fontSize: number;
  onExport: (format: string) => Promise<boolean>; // a format's menu entry; true when the file was written
  onFontSize: (size: number) => void;
}

interface ActionProps {
  id?: string;
  tint: string;
  Icon: LucideIcon;
  label: string;
  title: string;
  showLabel: boolean;
  command: string;
}

const ICON_SIZE = 14;

function ActionButton({ id, tint, Icon, label, title, showLabel, command }: ActionProps) {
  return (
    <button id={id} type="button" className={`toolbar__button tint-${tint}`} title={title} aria-label={label} onClick={() => runCommand(command)}>
      <Icon size={ICON_SIZE} aria-hidden />
      {showLabel && <span className="toolbar__label">{label}</span>}
    </button>
  );
}

// The workspace's action row: document actions on the left, font size and the shortcut
// dialog on the right. The buttons run the command table's commands. Labels go with the compact toolbar, and in narrow windows through
// the style sheet (except Export's, which only the compact toolbar hides).
export function Toolbar(props: ToolbarProps) {
  const { t } = useLocale();
  const [exportOpen, setExportOpen] = useState(false);
  const exportFormats = useProgramRules().exportFormats;
  const exportArea = useRef<HTMLDivElement>(null);
  const exportButton = useRef<HTMLButtonElement>(null);
  usePressOutside([exportArea], () => setExportOpen(false), exportOpen);
  useEscapeClose(exportOpen, () => setExportOpen(false), exportButton);

  const showLabel = !props.compact;
  const transform = (id: string, tint: string, Icon: LucideIcon, name: TransformName) => (
    <ActionButton id={id} tint={tint} Icon={Icon} label={t(`actions.${name}`)} title={t(`actions.${name}Title`)}
      showLabel={showLabel} command={`format_${name}`} />
  );
  const perfLabel = t(props.performanceMode ? "actions.perfOn" : "actions.perfOff");
  const fixLabel = t(props.fixing ? "actions.fixing" : "actions.fix");

  return (
    <div className="toolbar" id="tour-action-bar" role="toolbar" aria-label="Document actions">
      <div className="toolbar__left">
        <ActionButton id="tour-btn-paste" tint="blue" Icon={ClipboardPaste} label={t("actions.paste")}
          title={t("actions.pasteTitle")} showLabel={showLabel} command="edit_paste" />
        <ActionButton tint="green" Icon={Copy} label={t("actions.copy")} title={t("actions.copy")}
          showLabel={showLabel} command="edit_copy" />
        {transform("tour-btn-beautify", "purple", Braces, "beautify")}
        {transform("tour-btn-minify", "orange", FoldHorizontal, "minify")}
        {transform("tour-btn-stringify", "indigo", Quote, "stringify")}
        {transform("tour-btn-parse", "violet", PackageOpen, "parse")}
        <button id="tour-btn-performance" type="button" className={`toolbar__button tint-grey${props.performanceMode ? " is-on" : ""}`}
          title={t("actions.perfTitle")} aria-label={perfLabel} aria-pressed={props.performanceMode} onClick={() => runCommand("performance_toggle")}>
          <Zap size={ICON_SIZE} aria-hidden />
          {showLabel && <span className="toolbar__label">{perfLabel}</span>}
        </button>
        <button id="tour-btn-fix" type="button" className="toolbar__button tint-amber" title={t("actions.fixTitle")}
          aria-label={fixLabel} disabled={props.fixing} onClick={() => runCommand("format_fix")}>
          {props.fixing ? <LoaderCircle size={ICON_SIZE} className="toolbar__spinner" aria-hidden /> : <Wrench size={ICON_SIZE} aria-hidden />}
          {showLabel && <span className="toolbar__label">{fixLabel}</span>}
        </button>
        <ActionButton id="tour-btn-clear" tint="red" Icon={Trash2} label={t("actions.clear")} title={t("actions.clearTitle")}
          showLabel={showLabel} command="edit_clear" />
        <ActionButton id="tour-btn-import" tint="teal" Icon={Upload} label={t("actions.import")} title={t("actions.import")}
          showLabel={showLabel} command="file_import" />
        <div className="toolbar__export" ref={exportArea}>
          <button ref={exportButton} id="tour-btn-export" type="button" className="toolbar__button tint-indigo" title={t("actions.export")}
            aria-label={t("actions.export")} aria-haspopup="menu" aria-expanded={exportOpen} onClick={() => setExportOpen((open) => !open)}>
            <Download size={ICON_SIZE} aria-hidden />
            {showLabel && <span className="toolbar__label toolbar__label--kept">{t("actions.export")}</span>}
          </button>
          {exportOpen && (
            <div className="toolbar__menu" role="menu">
              {exportFormats.map(({ name }) => (
                <button key={name} type="button" role="menuitem" onClick={() => void props.onExport(name).then((written) => written && setExportOpen(false))}>
                  {name}
                </button>
              ))}
            </div>
          )}
        </div>
      </div>
      <div className="toolbar__right">
        <div className="toolbar__font" id="tour-font-size">
          <button type="button" className="toolbar__icon-button" aria-label="Decrease editor font size" title="Decrease font size (Ctrl+Shift+-)"
            disabled={props.fontSize <= MIN_FONT_SIZE} onClick={() => props.onFontSize(props.fontSize - 1)}>
            <AArrowDown size={16} aria-hidden />
          </button>
          <span className="toolbar__font-size" title="Editor font size">{props.fontSize}pt</span>
          <button type="button" className="toolbar__icon-button" aria-label="Increase editor font size" title="Increase font size (Ctrl+Shift++)"
            disabled={props.fontSize >= MAX_FONT_SIZE} onClick={() => props.onFontSize(props.fontSize + 1)}>
            <AArrowUp size={16} aria-hidden />
          </button>
        </div>
        <button id="tour-btn-shortcuts" type="button" className="toolbar__icon-button" aria-label="Keyboard shortcuts" title="Keyboard shortcuts" onClick={() => runCommand("shortcuts_show")}>
          <Keyboard size={16} aria-hidden />
        </button>
      </div>
    </div>
  );
}
