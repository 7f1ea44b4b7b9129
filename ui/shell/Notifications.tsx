import { useEffect } from "react";
import { ToastContainer, toast, type TypeOptions } from "react-toastify";

import { onNotice, type Notice, type NoticeKind } from "./notify";
import { useTheme } from "./theme";

const TOAST_TYPES: Record<Exclude<NoticeKind, "success">, TypeOptions> = {
  information: "info",
  warning: "warning",
  error: "error",
};
const DEFAULT_DURATION_MS = 3000;

function show(notice: Notice): void {
  // Success notices are raised by pages but never drawn.
  if (notice.kind === "success") return;
  const { actions = [], durationMs = DEFAULT_DURATION_MS } = notice.options;
  // Kept as written: a located message shows its source line with a caret under the fault.
  const text = <div style={{ whiteSpace: "pre-wrap" }}>{notice.text}</div>;
  const content =
    actions.length === 0 ? (
      text
    ) : (
      <div>
        {text}
        {actions.map((action) => (
          <button key={action.label} type="button" className="notice__action" onClick={action.run}>
            {action.label}
          </button>
        ))}
      </div>
    );
  toast(content, { type: TOAST_TYPES[notice.kind], autoClose: durationMs });
}

/** The notification area at the top right, for the whole run. */
export function Notifications() {
  const { theme } = useTheme();
  useEffect(() => onNotice(show), []);
  return (
    <ToastContainer
      position="top-right"
      autoClose={DEFAULT_DURATION_MS}
      newestOnTop
      closeOnClick
      pauseOnHover
      pauseOnFocusLoss
      draggable
      hideProgressBar={false}
      theme={theme === "dark" ? "dark" : "colored"}
      toastClassName="notice"
    />
  );
}
