' Runs last, when the program files, shortcuts and tasks are in place.
' The installer declares oxProgDir, oxSetupDir, oxStartMenuDir and oxGUID
' in front of it. A script that fails (as this one does when the program
' is missing) shows nothing; the install log says so.
If Not CreateObject("Scripting.FileSystemObject").FileExists(oxProgDir & "Viewer.exe") Then
  Err.Raise 53, , "Viewer.exe is not in " & oxProgDir
End If
