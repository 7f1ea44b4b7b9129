import { useEffect, useMemo, useRef, useState } from "react";

import { notify } from "../shell/notify";
import { takePendingViewTab } from "../shell/desktopViewTab";
import { useEditorPreferences } from "../shell/useEditorPreferences";
import { DualPanes } from "./DualPanes";
import { ParseErrorNotice } from "./bigText/ParseErrorNotice";
import { FileWriteBar } from "./FileWriteBar";
import { exportDocument, importFile } from "./importExport";
import { BigTextView } from "./bigText/BigTextView";
import { loadIntoEditor, useBigTextShown } from "./bigText/useBigText";
import { JsonEditor } from "./JsonEditor";
import { ShortcutDialog } from "./ShortcutDialog";
import { Toolbar } from "./Toolbar";
import { useBackgroundCheck } from "./useBackgroundCheck";
import { useDocumentFile } from "./useDocumentFile";
import { useDualParse } from "./useDualParse";
import { useTextActions } from "./useTextActions";
import { useQueryTabParse } from "./useQueryTabParse";
import { useWorkspaceDocument } from "./useWorkspaceDocument";
import { startTour } from "../shell/tour/tour";
import { useFirstRunTour } from "../shell/tour/useFirstRunTour";
import { WhatsNewNotice } from "../shell/tour/WhatsNewNotice";
import { readViewType, useWorkspaceTabs } from "./useWorkspaceTabs";
import { useWorkspaceCommands } from "./useWorkspaceCommands";
import { useWorkProgress } from "./useWorkProgress";
import { WorkProgressBar } from "./WorkProgressBar";
import { WorkspaceView, type WorkspaceViewName } from "../views/WorkspaceView";
import { useAppStore } from "../state/store";
import { useProgramRules } from "../state/useProgramRules";
import "./workspace.css";

const NARROW_QUERY = "(max-width: 767px)";

function useNarrowWindow(): boolean {
  const [narrow, setNarrow] = useState(() => window.matchMedia(NARROW_QUERY).matches);
  useEffect(() => {
    const query = window.matchMedia(NARROW_QUERY);
    const follow = () => setNarrow(query.matches);
    query.addEventListener("change", follow);
    return () => query.removeEventListener("change", follow);
  }, []);
  return narrow;
}

// The viewer page: the document in the code editor, the toolbar, the tabs over its parse,
// dual mode and the file flows the host drives.
export function ViewerPage() {
  const { calls, sync, parse, check, takeHandle, reopened } = useWorkspaceDocument();
  const file = useDocumentFile(calls, sync, reopened);
  const importAccept = useProgramRules().import.accept;
  const documentHandle = useAppStore((s) => s.document.handle);
  const version = useAppStore((s) => s.document.version);
  const status = useAppStore((s) => s.document.parse);
  const loading = useAppStore((s) => s.document.loading);
  const opening = useAppStore((s) => s.document.opening);
  const prefs = useEditorPreferences();
  const narrow = useNarrowWindow();
  const tabs = useWorkspaceTabs(parse, prefs.setDualMode);
  const [performanceMode, setPerformanceMode] = useState(true);
  const [shortcutsOpen, setShortcutsOpen] = useState(false);
  const chooser = useRef<HTMLInputElement>(null);

  const actions = useTextActions(calls, sync, takeHandle);
  const dualError = useDualParse(prefs.dualMode, version, parse);
  useBackgroundCheck(version, check, actions.fixJson);
  useFirstRunTour();

  // Every trigger (keys, toolbar, menu, header) reaches the page through these.
  useWorkspaceCommands(
    {
      chooseTab: tabs.chooseTab,
      chooseViewType: tabs.chooseViewType,
      switchView: tabs.switchView,
      startTour,
      openSearch: tabs.openSearch,
      open: () => void file.open(),
      save: () => void file.save(),
      saveAs: () => void file.saveAs(),
      paste: actions.paste,
      copy: actions.copy,
      clear: actions.clear,
      transform: actions.transform,
      fixJson: actions.fixJson,
      importFile: () => chooser.current?.click(),
      togglePerformance: () => setPerformanceMode((on) => !on),
      showShortcuts: () => setShortcutsOpen(true),
    },
    readViewType,
  );

  useEffect(() => {
    const pending = takePendingViewTab();
    if (pending !== null) tabs.switchView(pending);
    // Only a view chosen before this page opened is taken, once.
  }, []);

  const onImportChosen = async (event: React.ChangeEvent<HTMLInputElement>) => {
    const chosen = event.target.files?.[0];
    event.target.value = ""; // the same file can be chosen again
    if (chosen === undefined) return;
    if (await importFile(chosen, calls, sync)) {
      setPerformanceMode(true);
      notify("information", "Performance mode enabled for large file");
    }
  };

  const bigText = useBigTextShown(version);
  const parsed = useAppStore((s) => s.document.parsed);
  // A big text is parsed as soon as it is shown (the host's early parse serves it), so an
  // error in it is marked in the view without a view tab asked for first.
  useQueryTabParse(bigText !== null, version, false, parse);
  const bigTextError = bigText !== null && parsed?.version === version ? parsed.error : null;
  const [goToErrorRequest, setGoToErrorRequest] = useState(0);
  const editor =
    bigText !== null ? (
      <BigTextView
        facts={bigText}
        parseError={bigTextError}
        goToErrorRequest={goToErrorRequest}
        onLoadIntoEditor={() => void loadIntoEditor(calls, sync)}
      />
    ) : file.started ? (
      <JsonEditor link={sync} fontFamily={prefs.fontFamily} fontSize={prefs.fontSize} placeholder="Paste or type JSON here" waiting={loading} />
    ) : (
      <div className="json-editor json-editor--starting" aria-busy="true" />
    );
  // The query panel's jq runs in the page on the text; it is read out of the editor once per
  // version while that tab is shown, where the editor stands still.
  const jqText = useMemo(() => (tabs.activeTab === "jq" ? sync.currentText() : ""), [tabs.activeTab, version, sync]);
  useQueryTabParse(tabs.activeTab === "jq", version, jqText.trim() === "", parse);
  const viewProps = { handle: documentHandle, performanceMode, searchRequest: tabs.searchRequest, text: jqText };
  const work = useWorkProgress(calls, opening ? "opening" : status.state === "parsing" ? "parsing" : null);
  const cancelParse = () => void calls.cancelParse().catch(() => {});
  // A view asked for while its document is still in a long parse waits here, with the parse's
  // progress; a quick parse never shows it.
  const waiting = work?.stage === "parsing" && (documentHandle === null || bigText !== null);
  const waitingPanel = work !== null && (
    <div className="viewer__waiting" data-testid="view-waiting">
      <WorkProgressBar progress={work} onCancel={cancelParse} />
    </div>
  );
  // A big text that is not JSON has no value to draw (an earlier text's would mislead): the
  // views say why, and lead to the error in the text.
  const viewOrReason = (name: WorkspaceViewName) =>
    bigTextError === null ? (
      <WorkspaceView name={name} {...viewProps} />
    ) : (
      <ParseErrorNotice
        message={bigTextError}
        onGoToError={() => {
          if (!prefs.dualMode) void tabs.chooseTab("text");
          setGoToErrorRequest((n) => n + 1);
        }}
      />
    );
  const view = waiting ? waitingPanel : viewOrReason(tabs.viewType);
  const showToolbar = prefs.dualMode || tabs.activeTab === "text" || tabs.activeTab === "viewer";

  return (
    <section className="page page--viewer" data-tab={tabs.activeTab} data-view={tabs.activeTab === "viewer" ? tabs.viewType : tabs.activeTab}>
      {showToolbar && (
        <Toolbar
          compact={prefs.compactToolbar}
          performanceMode={performanceMode}
          fixing={actions.fixing}
          fontSize={prefs.fontSize}
          onExport={(format) => exportDocument(format, calls, sync)}
          onFontSize={prefs.setFontSize}
        />
      )}
      <div className="viewer__content">
        {prefs.dualMode ? (
          <DualPanes
            narrow={narrow}
            editor={editor}
            view={
              <>
                {dualError && (
                  <div className="viewer__banner" role="alert">
                    Invalid JSON. Showing the last valid view.
                  </div>
                )}
                {view}
              </>
            }
          />
        ) : tabs.activeTab === "text" ? (
          editor
        ) : tabs.activeTab === "viewer" ? (
          view
        ) : waiting ? (
          waitingPanel
        ) : (
          viewOrReason(tabs.activeTab)
        )}
      </div>
      {work !== null && !(waiting && tabs.activeTab !== "text") ? (
        <footer className="viewer__status">
          <WorkProgressBar progress={work} onCancel={cancelParse} />
        </footer>
      ) : (
        status.state !== "idle" && (
          <footer className="viewer__status" role="status">
            {status.state === "parsing" ? "Parsing in worker..." : `Last parse duration: ${status.durationMs}ms`}
          </footer>
        )
      )}
      <input ref={chooser} type="file" accept={importAccept} hidden onChange={(event) => void onImportChosen(event)} />
      <FileWriteBar calls={calls} />
      {shortcutsOpen && <ShortcutDialog onClose={() => setShortcutsOpen(false)} />}
      <WhatsNewNotice />
    </section>
  );
}

